#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Settings;

/// What every sample's verdict needs from the program around it: the settings that hold the
/// line volumes, and somewhere to report equipment that the evaluation cannot find. The
/// controller creates one, installs it and connects equipmentMissing to its error band; without
/// an installed context a verdict reads the volumes as 0 and reports nothing.
class VerdictContext : public QObject
{
    Q_OBJECT
public:
    explicit VerdictContext(Settings* settings, QObject* parent = nullptr);
    /// Uninstalls itself when it is the installed one.
    ~VerdictContext() override;

    /// The installed context, or nullptr.
    static VerdictContext* current();
    /// Makes this the context of every verdict until another one is installed or this one ends.
    void install();

    /// nullptr once the settings are gone.
    Settings* settings() const;

signals:
    /// A sample's evaluation did not find the line's regulator, locker or dumper (or its model).
    void equipmentMissing(const QString& text);

private:
    QPointer<Settings> m_settings;
};
