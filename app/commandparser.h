#pragma once

#include <QList>
#include <QObject>

/// Recognises the program's options in any letter case; everything else on the command line is
/// left to the caller.
class CommandParser : public QObject
{
    Q_OBJECT
public:
    enum Commands {
        PREPARE_DB = 0,
        RESET_RESTORER_PASSWORD = 1,
        MOUSE_ENABLE = 2,
    };

    CommandParser(int argc, char** argv, QObject* parent = nullptr);

    void parse(int argc, char** argv);
    bool exist(Commands command) const;

private:
    QList<Commands> m_commands;
};
