#include "fileargument.h"

#include <QFileInfo>
#include <QUrl>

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
    // Encoded, so that a "#" or "?" in a file name stays part of the path.
    return QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath()).toString();
}

QString FileArgument::fileName() const
{
    return QFileInfo(argument).fileName();
}
