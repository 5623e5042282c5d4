#pragma once

#include <QObject>
#include <QString>

/// The one yes/no dialog model: the texts the dialog shows and the one receiver that gets the
/// answer. Asking again replaces the receiver, so only the latest question can be answered.
class Question : public QObject
{
    Q_OBJECT
    /// The question.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    /// Caption of the confirming button.
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY confirmTextChanged)
    /// Caption of the cancelling button.
    Q_PROPERTY(QString cancelText READ cancelText NOTIFY cancelTextChanged)
public:
    static Question* _message_viewer;

    /// Asks `text` with own button captions; the answer (true for the confirming button) goes to
    /// `slot` of `receiver` only.
    template <typename Receiver>
    static void show(const QString& text, const QString& confirmText, const QString& cancelText,
                     const Receiver* receiver, void (Receiver::*slot)(bool))
    {
        _message_viewer->prepare(text, confirmText, cancelText);
        connect(_message_viewer, &Question::answerReady, receiver, slot);
        _message_viewer->show();
    }
    /// The same with the captions "Yes" and "No".
    template <typename Receiver>
    static void show(const QString& text, const Receiver* receiver, void (Receiver::*slot)(bool))
    {
        show(text, yesText(), noText(), receiver, slot);
    }

    void show();
    Q_INVOKABLE void setAnswer(bool confirm);

    QString text() const { return m_text; }
    QString confirmText() const { return m_confirmText; }
    QString cancelText() const { return m_cancelText; }
    void setText(const QString& text);
    void setConfirmText(const QString& text);
    void setCancelText(const QString& text);

signals:
    void textChanged();
    void confirmTextChanged();
    void cancelTextChanged();
    void showed();
    void answerReady(bool confirm);

private:
    static QString yesText();
    static QString noText();
    /// Sets the three texts and drops the previous receiver.
    void prepare(const QString& text, const QString& confirmText, const QString& cancelText);

    QString m_text;
    QString m_confirmText;
    QString m_cancelText;
};
