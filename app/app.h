#pragma once

#include "version.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTranslator>

class CommandParser;
class QQmlContext;

/// The one controller that the QML interface talks to: owns the working components, turns their
/// reports into signals for the window and drives start-up and shutdown.
class App : public QObject
{
    Q_OBJECT
public:
    App() = default;
    App(QQmlContext* context, const QString& version, CommandParser* parser);
    ~App() override;

    static App* m_app;
    static QList<Version> m_compatibleDbVersions;

    static void create(QQmlContext* rootContext, const QString& version, CommandParser* parser);
    static void destroy();

    void initialize();
    bool prepareDatabase();
    bool compatibleDbVersion();
    /// Whether the last initialize() prepared the local database (also when it then stopped
    /// because the program runs as root or the schema version is not accepted).
    bool databasePrepared() const { return m_databasePrepared; }

    Q_INVOKABLE bool isLock() const { return m_lock; }

    void setPowerButton(bool visible);
    void setCloseButton(bool visible);

public slots:
    void setLock(bool state);
    void setProgress(bool state);
    void setError(const QString& text);

signals:
    void errorHappend(QString text);
    void lockChanged(bool state);
    void progressChanged(bool visible);
    void powerButtonVisibleChanged(bool visible);
    void closeButtonVisibleChanged(bool visible);

private:
    CommandParser* m_parser = nullptr;
    QString m_version;
    bool m_lock = false;
    QQmlContext* m_context = nullptr;
    QTranslator m_translator;
    bool m_databasePrepared = false;
};
