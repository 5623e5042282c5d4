#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// Writes one worksheet of text cells as an xlsx workbook: a bold, centred header row, then the
/// rows as plain text cells, then the column widths in character units. The workbook is written
/// beside its target and moved over it only once complete, so an existing file of that name is
/// replaced whole and a failed write leaves nothing behind. The file is readable by its owner only.
namespace workbook {

struct Sheet
{
    QString name;
    QStringList header;
    QList<QStringList> rows;
    QList<double> columnWidths;
};

/// False with a reason in `error` when the file could not be written.
bool write(const QString& path, const Sheet& sheet, QString* error);

} // namespace workbook
