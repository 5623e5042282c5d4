#pragma once

class SafeSqlDatabase;

/// One transaction on a connection: rolled back when it goes out of scope without a successful
/// commit. Each step takes the connection's lock for itself.
class Transaction
{
public:
    /// `reported`: failures to start or commit go to the helpers' six-line report.
    explicit Transaction(SafeSqlDatabase* db, bool reported = true);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool begin();
    /// Commits; a refused commit is rolled back. False when nothing was committed.
    bool commit();
    bool isOpen() const { return m_open; }

private:
    SafeSqlDatabase* m_db;
    bool m_reported;
    bool m_open = false;
};
