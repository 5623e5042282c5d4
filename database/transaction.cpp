/*
 * Wraps a connection's begin, commit and rollback around one open flag. A successful begin sets
 * it, and commit clears it whatever the outcome, so the destructor rolls back only a transaction
 * that was never brought to commit.
 */
#include "transaction.h"

#include "safesqldatabase.h"
#include "sql.h"

#include <QSqlError>

Transaction::Transaction(SafeSqlDatabase* db, bool reported)
    : m_db(db)
    , m_reported(reported)
{
}

Transaction::~Transaction()
{
    // A transaction of a lost link ended with its session; a rollback would only reconnect.
    if (!m_open || m_db->linkLost())
        return;
    ConnectionLock lock(m_db);
    m_db->handle().rollback();
}

bool Transaction::begin()
{
    if (!m_db)
        return false;
    ConnectionLock lock(m_db);
    QSqlDatabase handle = m_db->handle();
    m_open = handle.transaction();
    if (!m_open) {
        if (m_reported)
            sql::report(handle.lastError());
        m_db->noteFailure(handle.lastError());
    }
    return m_open;
}

bool Transaction::commit()
{
    // Also covers a null connection, for which begin never sets the flag.
    if (!m_open)
        return false;
    ConnectionLock lock(m_db);
    QSqlDatabase handle = m_db->handle();
    const bool committed = handle.commit();
    if (!committed) {
        if (m_reported)
            sql::report(handle.lastError());
        m_db->noteFailure(handle.lastError());
        // Rolled back here because the flag is cleared next and the destructor will then do
        // nothing.
        handle.rollback();
    }
    m_open = false;
    return committed;
}
