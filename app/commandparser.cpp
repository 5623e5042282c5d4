/*
 * Turns the command line into a list of recognised options at construction and answers later
 * queries from that list; parsing again replaces the earlier result.
 */
#include "commandparser.h"

#include <QString>

CommandParser::CommandParser(int argc, char** argv, QObject* parent)
    : QObject(parent)
{
    parse(argc, argv);
}

void CommandParser::parse(int argc, char** argv)
{
    m_commands.clear();
    for (int i = 0; i < argc; ++i) {
        // A null entry is read as an empty string, which matches no option.
        const QString argument = QString::fromUtf8(argv[i] ? argv[i] : "").toLower();
        if (argument == QLatin1String("-prepare-db"))
            m_commands << PREPARE_DB;
        else if (argument == QLatin1String("-reset-restorer-password"))
            m_commands << RESET_RESTORER_PASSWORD;
        else if (argument == QLatin1String("-m") || argument == QLatin1String("--mouse-enable"))
            m_commands << MOUSE_ENABLE;
    }
}

bool CommandParser::exist(Commands command) const
{
    return m_commands.contains(command);
}
