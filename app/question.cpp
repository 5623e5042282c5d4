/*
 * Holds one question at a time: prepare() fills in the texts and drops the old receiver, the
 * static show() connects the new one and signals the dialog, and setAnswer() passes the answer on.
 */
#include "question.h"

Question* Question::_message_viewer = new Question;

void Question::show()
{
    emit showed();
}

void Question::setAnswer(bool confirm)
{
    emit answerReady(confirm);
}

void Question::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}

void Question::setConfirmText(const QString& text)
{
    if (m_confirmText == text)
        return;
    m_confirmText = text;
    emit confirmTextChanged();
}

void Question::setCancelText(const QString& text)
{
    if (m_cancelText == text)
        return;
    m_cancelText = text;
    emit cancelTextChanged();
}

QString Question::yesText()
{
    return tr("Yes");
}

QString Question::noText()
{
    return tr("No");
}

void Question::prepare(const QString& text, const QString& confirmText, const QString& cancelText)
{
    setText(text);
    setConfirmText(confirmText);
    setCancelText(cancelText);
    // Without this, receivers of earlier questions would get the next answer too; the text signals
    // keep their connections.
    disconnect(this, &Question::answerReady, nullptr, nullptr);
}
