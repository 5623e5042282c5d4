#pragma once

#include <QString>
#include <QStringList>

/// What the first command-line argument after the program name asks for.
struct FileArgument
{
    enum Kind {
        None,
        ConfigurationFile, ///< ends with ".tvc": download the configuration from it
        DataFile,          ///< ends with ".tvd": belongs to the base-station software
    };

    /// Classifies arguments[1]; the extension is matched case-sensitively.
    static FileArgument fromArguments(const QStringList& arguments);

    Kind kind = None;
    QString argument;

    /// "file://" and the absolute path (so that a relative path still names the same file later),
    /// with the characters that a URL reserves encoded.
    QString fileUrl() const;
    /// The file-name part, without directories.
    QString fileName() const;
};
