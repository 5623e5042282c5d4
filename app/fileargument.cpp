#include "fileargument.h"

#include <QFileInfo>

FileArgument FileArgument::fromArguments(const QStringList& arguments)
{
    FileArgument result;
    if (arguments.size() < 2)
        return result;
    result.argument = arguments.at(1);
    if (result.argument.endsWith(QLatin1String(".tvc")))
        result.kind = ConfigurationFile;
    else if (result.argument.endsWith(QLatin1String(".tvd")))
        result.kind = DataFile;
    return result;
}

QString FileArgument::fileUrl() const
{
    return QStringLiteral("file://") + QFileInfo(argument).absoluteFilePath();
}

QString FileArgument::fileName() const
{
    return QFileInfo(argument).fileName();
}
