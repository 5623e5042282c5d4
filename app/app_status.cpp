// The status hub, the header and window signals, pages, language and sort order.
#include "app.h"

#include "database/log.h"
#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "database/user.h"
#include "question.h"

#include <QCoreApplication>

void App::setLock(bool state)
{
    // The state is stored before the signal goes out, so a directly connected handler already
    // finds the new value in m_lock.
    m_lock = state;
    emit lockChanged(state);
}

void App::setProgress(bool state)
{
    emit progressChanged(state);
}

void App::setError(const QString& text)
{
    emit errorHappend(text);
}

void App::notify(const QString& text)
{
    emit notified(text);
}

void App::setLog(const QString& message, Log::Types type)
{
    // Entries written while there is no current user carry the user id 0.
    const quint32 userId = m_currentUser ? m_currentUser->id() : 0;
    Log::insert(Log(userId, type, message), SafeSqlDatabase::_main_db);
}

void App::setLog(const QString& message)
{
    setLog(message, Log::INFORMATION);
}

void App::setTitle(const QString& text)
{
    emit titleChanged(text);
}

void App::setSubtitle(const QString& text)
{
    emit subtitleChanged(text);
}

void App::setComment(const QString& text)
{
    emit commentChanged(text);
}

void App::hideWindow()
{
    emit windowHid();
}

void App::setBackButton(bool visible)
{
    emit backButtonVisibleChanged(visible);
}

void App::setMenuButton(bool visible)
{
    emit menuButtonVisibleChanged(visible);
}

void App::setPowerButton(bool visible)
{
    emit powerButtonVisibleChanged(visible);
}

void App::setCloseButton(bool visible)
{
    emit closeButtonVisibleChanged(visible);
}

void App::setDeviceBatteryVisible(bool visible)
{
    emit deviceBatteryVisibleChanged(visible);
}

void App::setLaptopBattreryVisible(bool visible)
{
    emit laptopBatteryVisibleChanged(visible);
}

void App::setDemoDevicePanelVisible(bool visible)
{
    emit demoDevicePanelVisibleChanged(visible);
}

void App::setDeviceBatteryStateChanged(float level, float voltage, float current, float temperature, bool charge)
{
    emit deviceBatteryStateChanged(level, voltage, current, temperature, charge);
}

void App::setDeviceValue(uchar index, float value, uint time, bool reliable)
{
    emit deviceValueChanged(index, value, time, reliable);
}

void App::poweroffLaptop()
{
    // Only asks: the answer comes back through poweroffConfirm(), and a refusal changes nothing.
    Question::show(tr("Are you sure you want to turn off the laptop?"), this, &App::poweroffConfirm);
}

void App::poweroffConfirm(bool confirm)
{
    if (!confirm)
        return;
    // Logged first, because once the laptop starts to go down the entry might no longer reach the
    // database.
    setLog(tr("Power off laptop."), Log::INFORMATION);
    m_laptop.poweroff();
}

void App::finishWifi(bool /*state*/)
{
    // The outcome is ignored, so the lock is released after a failure as well as after a success.
    setLock(false);
}

void App::setPage(const QString& page)
{
    // Sent before pageChanged, so that a directly connected handler of the page change can show
    // the button again; in the other order it would be hidden at once.
    emit sortButtonVisibleChanged(false);
    m_currentPage = page;
    emit pageChanged(page);
}

QString App::language() const
{
    return m_settings ? m_settings->language() : QStringLiteral("en");
}

void App::setLanguage(const QString& language)
{
    // A code outside this list, such as "de", falls back to English: no catalogue is loaded and
    // m_shownLanguage becomes "en".
    static const QStringList catalogues{QStringLiteral("ru"), QStringLiteral("by"), QStringLiteral("ua")};
    // Taken out while its contents change; installing it again makes Qt announce the language
    // change to the application.
    QCoreApplication::removeTranslator(&m_translator);
    // Loading nothing leaves the translator empty: the English source texts show.
    m_translator.load(catalogues.contains(language) ? QStringLiteral(":/languages/") + language : QString());
    QCoreApplication::installTranslator(&m_translator);
    m_shownLanguage = catalogues.contains(language) ? language : QStringLiteral("en");
    // Sent last, when the translator and m_shownLanguage already agree, so that listeners fetching
    // their texts again get the new language.
    emit languageChanged();
}
