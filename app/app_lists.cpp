// The list pages: what they show, what the user picked on them, and the name ordering.
#include "app.h"

#include "database/log.h"
#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "database/user.h"
#include "records/algorithm/check.h"
#include "records/network/category.h"
#include "records/network/object.h"
#include "records/network/objectline.h"
#include "records/results/sample.h"
#include "records/results/test.h"

namespace {

const char* const undefinedName = "[undefined]";

/// Detaches a record from its parent and deletes it; null is ignored.
void freeRecord(QObject* record)
{
    if (!record)
        return;
    record->setParent(nullptr);
    delete record;
}

/// Frees the record a selection slot holds and stores `record` in its place.
template <class Record>
void replaceSlot(Record*& slot, Record* record)
{
    // A null `record`, the result of a failed lookup, still empties the slot. `record` must not be
    // the object already held, because that object is deleted before the slot is assigned.
    freeRecord(slot);
    slot = record;
}

// Tests the record only for null and never reads it, so callers work out `name` first and guard
// their own null. A record with an empty name gives empty text, not the marker.
QString nameOf(const QObject* record, const QString& name)
{
    return record ? name : QString::fromLatin1(undefinedName);
}

} // namespace

// Moves ownership: the held records are deleted, the new ones become children of App, and the
// caller's list comes back empty. With held {A, B} and list {C}, A and B are deleted, held becomes
// {C} and list becomes {}. No signal is sent here; each setter emits its own once the swap is
// done.
template <class Record>
void App::replaceList(QList<QObject*>& held, QList<Record*>& list)
{
    for (QObject* record : qAsConst(held))
        delete record;
    held.clear();
    // A null entry gets no parent but is still appended, so positions in `held` match those in the
    // incoming list.
    for (Record* record : qAsConst(list)) {
        if (record)
            record->setParent(this);
        held << record;
    }
    // The records now belong to `held`; a caller that freed its list afterwards would otherwise
    // delete them a second time.
    list.clear();
}

// Like the setters below, it empties the argument and emits only after the swap, so a handler that
// reads the list finds the new records. Pointers taken from the previous list are dead by then.
void App::setUserListModel(QList<User*>& list)
{
    replaceList(m_users, list);
    emit userListModelChanged();
}

void App::setCategoryListModel(QList<Category*>& list)
{
    replaceList(m_categories, list);
    emit categoryListModelChanged();
}

void App::setObjectListModel(QList<Object*>& list)
{
    replaceList(m_objects, list);
    emit objectListModelChanged();
}

void App::setTestListModel(QList<Test*>& list)
{
    replaceList(m_tests, list);
    emit testListModelChanged();
}

// Kept apart from m_tests, so a test shown on both pages exists as two objects. Removing a test
// therefore has to drop it from both lists by id.
void App::setAllTestListModel(QList<Test*>& list)
{
    replaceList(m_allTests, list);
    emit allTestListModelChanged();
}

void App::setLineListModel(QList<ObjectLine*>& list)
{
    replaceList(m_lines, list);
    emit lineListModelChanged();
}

void App::setSampleListModel(QList<Sample*>& list)
{
    replaceList(m_samples, list);
    emit sampleListModelChanged();
}

void App::setLogListModel(QList<Log*>& list)
{
    replaceList(m_logs, list);
    emit logListModelChanged();
}

// Loads the users and deletes those whose group is in `groups`. The survivors are handed to the
// caller, which passes them on to setUserListModel.
QList<User*> App::loadUsersExcept(const QList<quint32>& groups)
{
    // 4294967295 is the largest 32-bit unsigned value, so the limit cuts nothing off in practice.
    QList<User*> users = User::selectByLimit(0, 4294967295u, this);
    for (auto it = users.begin(); it != users.end();) {
        if (groups.contains(quint32((*it)->group()))) {
            // The user is deleted while the iterator still points at it. erase() then returns the
            // next position, so the loop steps forward only for users it keeps; stepping after an
            // erase would skip one.
            delete *it;
            it = users.erase(it);
        } else {
            ++it;
        }
    }
    return users;
}

void App::freeTest(Test* test)
{
    freeRecord(test);
}

void App::freeCheck(Check* check)
{
    freeRecord(check);
}

// Replaces the selection even when the lookup gives null. The slot is then empty, nothing is
// logged, and selectObjects() refuses with an error until a category is picked.
void App::selectCategory(uint categoryId)
{
    replaceSlot(m_category, Category::selectById(categoryId, this));
    if (m_category)
        setLog(tr("Category has selected: ") + m_category->name() + QLatin1Char('.'), Log::INFORMATION);
}

// An empty m_object after a failed lookup makes showTests(), showLines(), showChecks() and
// runDiagnostic() stop with an error.
void App::selectObject(uint objectId)
{
    replaceSlot(m_object, Object::selectById(objectId, this));
    if (m_object)
        setLog(tr("Object has selected: ") + m_object->name() + QLatin1Char('.'), Log::INFORMATION);
}

void App::selectLine(uint lineId)
{
    replaceSlot(m_line, ObjectLine::selectById(lineId, this));
    if (m_line)
        setLog(tr("Line has selected: ") + m_line->name() + QLatin1Char('.'), Log::INFORMATION);
}

// Picks on the all-tests page go to their own slot, so browsing there leaves m_test, which
// diagnostic runs use, as it was.
void App::selectTest(uint testId)
{
    Test* test = Test::selectById(testId, SafeSqlDatabase::_main_db, this);
    if (test)
        setLog(tr("Test has selected: ") + runLine(test) + QLatin1Char('.'), Log::INFORMATION);
    // Both operands are lvalues of the same pointer type, so the conditional yields the chosen
    // slot itself and replaceSlot can assign through it. The mode is read at the moment of the
    // pick.
    replaceSlot(m_allTestsMode ? m_allTestsTest : m_test, test);
}

void App::selectCheck(uint checkId)
{
    // The lookup comes before the slot changes, so the message below describes the new check; if
    // none was found it ends with the undefined marker.
    Check* check = Check::selectById(checkId, SafeSqlDatabase::_main_db, this);
    // Only a change of an earlier normal-mode pick is logged.
    if (m_check)
        setLog(tr("Check has selected: ") + nameOf(check, check ? check->name() : QString()) + QLatin1Char('.'),
               Log::INFORMATION);
    replaceSlot(m_allTestsMode ? m_allTestsCheck : m_check, check);
}

// Repeating the current order costs no query. A new order reloads the list only while the category
// or object page is open; elsewhere it takes effect when such a page next loads its list, since
// both loaders read m_sort.
void App::setSort(Sort sort)
{
    if (m_sort == sort)
        return;
    m_sort = sort;
    emit sortChanged();
    if (m_currentPage == QLatin1String("qrc:/pages/Categories.qml"))
        selectCategories();
    else if (m_currentPage == QLatin1String("qrc:/pages/Objects.qml"))
        selectObjects();
}

bool App::selectCategories()
{
    QList<Category*> list;
    // The order comes from the query chosen here, not from sorting in memory.
    switch (m_sort) {
    case SortNo:
        list = Category::selectByOwner(0, this);
        break;
    case SortAsc:
        list = Category::selectByOwnerAsc(0, this);
        break;
    case SortDesc:
        list = Category::selectByOwnerDesc(0, this);
        break;
    }
    setCategoryListModel(list);
    return true;
}

// Needs a selected category. Without one it reports an error and leaves the object list untouched,
// so showObjects() can give up before changing the page.
bool App::selectObjects()
{
    if (!m_category) {
        setError(tr("Category isn't selected."));
        return false;
    }
    QList<Object*> list;
    switch (m_sort) {
    case SortNo:
        list = Object::selectByCategory(m_category->id(), this);
        break;
    case SortAsc:
        list = Object::selectByCategoryAsc(m_category->id(), this);
        break;
    case SortDesc:
        list = Object::selectByCategoryDesc(m_category->id(), this);
        break;
    }
    setObjectListModel(list);
    return true;
}

// Works with either part unselected: with a category named Pumps and no object the result is
// "Pumps > [undefined]".
QString App::objectTitle() const
{
    return nameOf(m_category, m_category ? m_category->name() : QString()) + QStringLiteral(" > ")
        + nameOf(m_object, m_object ? m_object->name() : QString());
}

// `test` must not be null, as it is read without a check. A missing line is allowed and shows the
// undefined marker before the time and date.
QString App::runLine(Test* test)
{
    ObjectLine* line = test->line();
    return nameOf(line, line ? line->name() : QString()) + QStringLiteral(" - ")
        + test->date().toString(QStringLiteral("hh:mm:ss dd.MM.yyyy"));
}

bool App::showCategories()
{
    selectCategories();
    setPage(QStringLiteral("qrc:/pages/Categories.qml"));
    setTitle(m_settings ? m_settings->organizationName() : QString());
    setSubtitle(tr("Categorie list"));
    setComment(tr("Select a category"));
    emit sortButtonVisibleChanged(true);
    return true;
}

// Page, title and buttons change only after the objects have loaded. A success also proves
// m_category is not null, which is why its name is read below without a check.
bool App::showObjects()
{
    if (!selectObjects())
        return false;
    setPage(QStringLiteral("qrc:/pages/Objects.qml"));
    setTitle(m_category->name());
    setSubtitle(tr("Objects list"));
    setComment(tr("Select an object"));
    emit sortButtonVisibleChanged(true);
    return true;
}

bool App::showTests()
{
    if (!m_object) {
        setError(tr("Object is not descripted."));
        return false;
    }
    QList<Test*> list;
    // A failed query may already have put some tests into the list. The setter will not take them
    // over, so they are freed here, and the list on show stays as it was.
    if (!Test::selectByObject(m_object->id(), list, SafeSqlDatabase::_main_db, this)) {
        qDeleteAll(list);
        setError(tr("Database connection error."));
        return false;
    }
    setTestListModel(list);
    setTitle(objectTitle());
    setSubtitle(tr("Test list"));
    setComment(tr("View test or create new"));
    setPage(QStringLiteral("qrc:/pages/Tests.qml"));
    setMenuButton(true);
    return true;
}

bool App::showLines()
{
    if (!m_object) {
        setError(tr("Object is not descripted."));
        return false;
    }
    QList<ObjectLine*> list = ObjectLine::selectByObject(m_object->id(), this);
    setLineListModel(list);
    setPage(QStringLiteral("qrc:/pages/Lines.qml"));
    setTitle(objectTitle());
    setSubtitle(tr("List of lines"));
    setComment(tr("Select a line"));
    return true;
}

bool App::showAllTests()
{
    // From here on selectTest(), selectCheck() and showChecks() use the all-tests slots, through
    // the Checks and Viewer pages too. back() clears the mode when the user leaves the all-tests
    // page.
    m_allTestsMode = true;
    QList<Test*> list;
    if (!Test::selectAll(list, SafeSqlDatabase::_main_db, this)) {
        qDeleteAll(list);
        setError(tr("Database connection error."));
        return false;
    }
    setAllTestListModel(list);
    setTitle(tr("Test list"));
    setSubtitle(QString());
    setComment(tr("View test"));
    setPage(QStringLiteral("qrc:/pages/AllTests.qml"));
    setMenuButton(false);
    return true;
}

bool App::showChecks()
{
    if (!m_object) {
        setError(tr("Object is not descripted."));
        return false;
    }
    // Must follow the same mode as selectTest(), or the page would show the checks of a test
    // picked on the other list.
    Test* test = m_allTestsMode ? m_allTestsTest : m_test;
    if (!test) {
        setError(tr("Test is not descripted."));
        return false;
    }
    QList<Sample*> list;
    if (!Sample::selectByTest(test->id(), list, SafeSqlDatabase::_main_db, this)) {
        qDeleteAll(list);
        setError(QStringLiteral("Can not load check list."));
        return false;
    }
    // A check whose sample was not stored is listed too, with the fault mark.
    QList<Sample*> unsampled;
    Sample::selectUnsampled(test->id(), unsampled, SafeSqlDatabase::_main_db, this);
    list << unsampled;
    // Samples and unsampled checks go over in one list, so both are owned by App and freed
    // together at the next change. The unsampled ones were appended last and therefore come at the
    // end.
    setSampleListModel(list);
    setTitle(objectTitle());
    setSubtitle(runLine(test));
    setComment(tr("Select the check of interest"));
    setPage(QStringLiteral("qrc:/pages/Checks.qml"));
    return true;
}
