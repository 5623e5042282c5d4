#pragma once

#include <QString>
#include <QStringList>

/// One upgrade step on one table: columns are added only when missing and dropped only when
/// present, judged against the column list read once when the step starts. A failed statement
/// does not stop the following ones.
class SchemaStep
{
public:
    explicit SchemaStep(const char* table);

    void add(const char* column, const char* type, const char* after);
    void drop(const char* column);
    /// Whether the table held `column` when the step started.
    bool had(const char* column) const;
    /// True when nothing had to be done, otherwise whether every statement succeeded. A table
    /// whose columns cannot be read fails the step and is not touched.
    bool result() const { return m_ok; }

private:
    QString m_table;
    QStringList m_columns;
    bool m_ok;
};
