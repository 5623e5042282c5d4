/*
 * Holds the table, column, account and setting names that the SQL code shares, so that a spelling
 * is changed in one place. Namespace-scope constants are local to their file unless an extern
 * declaration comes first, so a new name needs one in a header included here.
 */
#include "config/configuration.h"
#include "sql.h"

namespace key {
const char* const users = "users";
const char* const settings = "settings";
const char* const categories = "categories";
const char* const objects = "objects";
const char* const objectlines = "objectlines";
const char* const steps = "steps";
const char* const tests = "tests";
const char* const deleteddata = "deleteddata";
const char* const id = "id";
const char* const owner = "owner";
const char* const category = "category";
const char* const object = "object";
// The underscore avoids the C++ keyword; the column name has none.
const char* const template_ = "template";
const char* const name = "name";
const char* const value = "value";
const char* const type = "type";
const char* const login = "login";
const char* const pass = "pass";
const char* const unused = "unused";
const char* const label = "label";
const char* const latitude = "latitude";
const char* const longitude = "longitude";
const char* const address = "address";
const char* const description = "description";
const char* const repeat_type = "repeat_type";
const char* const repeat_value = "repeat_value";
const char* const identify = "identify";
const char* const hdate = "hdate";
// Object_1_2 reads these four from objects as that table was at schema 1.2.
const char* const input_pressure = "input_pressure";
const char* const input_deviation = "input_deviation";
const char* const output_pressure = "output_pressure";
const char* const output_deviation = "output_deviation";
// A value found in the name column of settings, not a column itself.
const char* const sett_database_version = "DATABASE_VERSION";
const char* const talvomera_laptop = "talvomera_laptop";
const char* const talvomera_kit = "talvomera_kit";
const char* const mysql = "mysql";
const char* const root = "root";
const char* const localhost = "localhost";
const char* const db_host = "localhost";
const char* const db_user = "strelvanix";

QString db_password()
{
    // Looked up at each call, so a reloaded configuration applies to the next caller.
    return Configuration::databasePassword();
}
} // namespace key
