#pragma once

#include <QString>

class SafeSqlDatabase;

/// The local database's schema script, with the seed users' password digests taken from the
/// configuration ("accounts/seed_user1_digest" .. "seed_user4_digest"): the committed script
/// holds none.
namespace localschema {

extern const char* const scriptPath;

/// The script text with each seed user's digest written as a string literal by the driver of
/// `db` (the main connection when null). A digest that the configuration lacks, or that is not
/// 32 lower-case hexadecimal digits, becomes a value that no digest equals, so that account
/// cannot log in until it is configured.
QString script(SafeSqlDatabase* db = nullptr);

/// Runs `script` on `db`, whose current database is the one to fill. True when every statement
/// succeeded.
bool install(SafeSqlDatabase* db = nullptr);

} // namespace localschema
