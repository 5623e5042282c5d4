#include "workbook.h"

#include <QFile>

#include <xlsxwriter.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace workbook {

namespace {

QString reason(lxw_error code)
{
    return QString::fromUtf8(lxw_strerror(code));
}

// Fills the sheet; the workbook still has to be closed, which writes the file.
lxw_error fill(lxw_workbook* book, const Sheet& sheet)
{
    lxw_worksheet* worksheet = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
    lxw_format* headerFormat = workbook_add_format(book);
    if (!worksheet || !headerFormat)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    format_set_bold(headerFormat);
    format_set_align(headerFormat, LXW_ALIGN_CENTER);

    for (int column = 0; column < sheet.header.size(); ++column) {
        const lxw_error result =
            worksheet_write_string(worksheet, 0, lxw_col_t(column), sheet.header.at(column).toUtf8().constData(),
                                   headerFormat);
        if (result != LXW_NO_ERROR)
            return result;
    }
    for (int row = 0; row < sheet.rows.size(); ++row) {
        const QStringList& cells = sheet.rows.at(row);
        for (int column = 0; column < cells.size(); ++column) {
            const lxw_error result = worksheet_write_string(worksheet, lxw_row_t(row + 1), lxw_col_t(column),
                                                            cells.at(column).toUtf8().constData(), nullptr);
            if (result != LXW_NO_ERROR)
                return result;
        }
    }
    for (int column = 0; column < sheet.columnWidths.size(); ++column) {
        const lxw_error result =
            worksheet_set_column(worksheet, lxw_col_t(column), lxw_col_t(column), sheet.columnWidths.at(column), nullptr);
        if (result != LXW_NO_ERROR)
            return result;
    }
    return LXW_NO_ERROR;
}

} // namespace

bool write(const QString& path, const Sheet& sheet, QString* error)
{
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    const QByteArray partialName = QFile::encodeName(partial);
    // The writer creates its file with the default mode, readable by everyone; the rows hold
    // logins and actions. Made first as the owner's alone, the file keeps that mode when the
    // writer truncates and fills it, and the rename below carries it over.
    const int descriptor = ::open(partialName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::close(descriptor);
    lxw_workbook* book = workbook_new(partialName.constData());
    if (!book) {
        QFile::remove(partial);
        *error = reason(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return false;
    }
    const lxw_error filled = fill(book, sheet);
    // Closing writes the file and frees the workbook, also after a failed fill.
    const lxw_error closed = workbook_close(book);
    const lxw_error result = filled != LXW_NO_ERROR ? filled : closed;
    if (result != LXW_NO_ERROR) {
        QFile::remove(partial);
        *error = reason(result);
        return false;
    }
    // rename() replaces an existing workbook of the same name in one step.
    if (std::rename(partialName.constData(), QFile::encodeName(path).constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(partial);
        return false;
    }
    return true;
}

} // namespace workbook
