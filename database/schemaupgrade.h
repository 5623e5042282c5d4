#pragma once

/// The table changes of the schema upgrade chain, step by step, on the main connection. Each one
/// only adds what is missing and drops what is present, so a rerun after an interrupted chain
/// does no harm; false when a statement failed or a table could not be read.
namespace schemaupgrade {

/// Schema 1.1 -> 1.2: the objects' output pressure and deviation columns; nothing once the
/// pressures have left the objects.
bool objectsToVersion_1_2();
/// Schema 1.2 -> 1.3: the lines receive the four pressure columns and every object's values.
/// The values move whenever objects still holds them, so a step interrupted after adding the
/// columns moves them on the next run, before objectsToVersion_1_3 drops them.
bool objectLinesToVersion_1_3();
/// Schema 1.2 -> 1.3, after objectLinesToVersion_1_3 has moved the pressures to the lines: the
/// objects' repeat columns are added and the four pressure columns dropped.
bool objectsToVersion_1_3();
/// Schema 1.3 -> 1.4: the objects' identify column.
bool objectsToVersion_1_4();
/// Schema 1.4 -> 1.5: the tests' end-time column.
bool testsToVersion_1_5();
/// The samples' column of lost points, whatever the version; true when the table has it.
bool samplesLostColumn();

} // namespace schemaupgrade
