// Diagnostic runs: starting one on the selected line, the assistants, ending it with its end time,
// replaying a recorded check, and removing a test with everything recorded for it.
#include "app.h"

#include "database/safesqldatabase.h"
#include "database/settings.h"
#include "database/user.h"
#include "diagnostic/diagnostic.h"
#include "diagnostic/viewer.h"
#include "kit/icase.h"
#include "question.h"
#include "records/algorithm/check.h"
#include "records/network/objectline.h"
#include "records/results/assistant.h"
#include "records/results/test.h"
#include "records/results/testremoval.h"

#include <memory>

void App::runDiagnostic()
{
    if (!m_device || !m_device->isConnect()) {
        setError(tr("Sorry, this is impossible. Device isn't connected."));
        return;
    }
    if (!m_object) {
        setError(tr("Object is not descripted."));
        return;
    }
    if (!m_line) {
        setError(tr("Line is not descripted."));
        return;
    }
    if (!m_currentUser) {
        setError(tr("User is not descripted."));
        return;
    }
    // A run still going on ends first, while its test is still in the slot: its end time
    // lands on that test, and the run never holds a freed test.
    if (m_diagnostic && m_diagnostic->active())
        m_diagnostic->stop();
    freeTest(m_test);
    m_test = nullptr;
    Test fresh(0, m_line->id(), m_currentUser->id(), QDateTime(), QDateTime());
    const quint32 id = Test::insert(fresh, SafeSqlDatabase::_main_db);
    if (id)
        m_test = Test::selectById(id, SafeSqlDatabase::_main_db, this);
    if (!m_test) {
        // Assistants, the run and its end time all need the stored test.
        setError(tr("Database connection error."));
        return;
    }
    m_assistantsLoggedIn = 0;
    if (m_settings && m_settings->assistantNumber() != 0)
        showAssistant();
    else
        showDiagnostic();
}

bool App::showAssistant()
{
    QList<User*> users = loadUsersExcept({User::RESTORERS});
    setUserListModel(users);
    setPage(QStringLiteral("qrc:/pages/Assistant.qml"));
    setTitle(tr("Assistant #") + QString::number(m_assistantsLoggedIn + 1));
    setSubtitle(QString());
    setComment(tr("Please enter login and password of assistant"));
    setMenuButton(false);
    return true;
}

void App::addAssistant(const QString& login, const QString& pass)
{
    const std::unique_ptr<User> user(User::selectByLogin(login));
    if (user && User::passwordCorrect(user.get(), pass) && user->group() != User::RESTORERS) {
        Assistant assistant(m_test ? m_test->id() : 0, user->id());
        if (!Assistant::insert(assistant, SafeSqlDatabase::_main_db))
            setError(tr("The assistant %1 is not stored.").arg(user->login()));
        ++m_assistantsLoggedIn;
    } else {
        setError(tr("Assistant login or password is incorrect."));
    }
    if (m_settings && m_assistantsLoggedIn == m_settings->assistantNumber())
        showDiagnostic();
    else
        showAssistant();
}

bool App::showDiagnostic()
{
    setPage(QStringLiteral("qrc:/pages/Diagnostic.qml"));
    setTitle(objectTitle());
    setSubtitle(m_test ? runLine(m_test) : QStringLiteral("[undefined]"));
    setComment(tr("Follow the instructions"));
    setMenuButton(false);
    if (m_diagnostic)
        m_diagnostic->start(m_line, m_test);
    return true;
}

bool App::writeTestEndTime()
{
    if (!m_test)
        return false;
    const quint32 id = m_test->id();
    const quint32 line = m_line ? m_line->id() : 0;
    const quint32 user = m_currentUser ? m_currentUser->id() : 0;
    const QDateTime end = QDateTime::currentDateTime();
    const auto store = [id, line, user, end](SafeSqlDatabase* db) {
        Test ended(id, line, user, QDateTime(), QDateTime());
        ended.settodate(end);
        return Test::update(ended, db);
    };
    const auto report = [this, id](bool stored, quint32) {
        if (!stored)
            setError(tr("The end time of the test %1 is not stored.").arg(id));
    };
    // After the run's last rows, on the run's writer: the GUI thread does not wait for the server.
    m_diagnostic->writer()->write(id, 0, store, report);
    return true;
}

void App::stopDiagnostic()
{
    writeTestEndTime();
    // The list judges the test by its stored samples: it is shown once the last one is written,
    // unless a new run has begun meanwhile.
    m_diagnostic->whenStored([this] {
        if (!m_diagnostic->active())
            showTests();
    });
}

void App::stopDiagnostics(bool allowed)
{
    if (!allowed)
        return;
    writeTestEndTime();
    if (m_diagnostic)
        m_diagnostic->stop();
}

bool App::showCheckData()
{
    if (!m_object) {
        setError(tr("Object is not descripted."));
        return false;
    }
    Test* test = selectedTest();
    if (!test) {
        setError(tr("Test is not descripted."));
        return false;
    }
    Check* check = selectedCheck();
    if (!check) {
        setError(tr("Sample is not descripted."));
        return false;
    }
    setPage(QStringLiteral("qrc:/pages/Viewer.qml"));
    setTitle(objectTitle());
    setSubtitle(runLine(test));
    setComment(check->name());
    if (m_viewer)
        m_viewer->showCheckData(test, check);
    return true;
}

void App::removeTest(uint testId)
{
    m_testWaitingRemoval = testId;
    Question::show(tr("Are you sure You want to delete the test?"), this, &App::confirmTestRemoving);
}

bool App::dropTestFromList(QList<QObject*>& list, quint32 id)
{
    for (int i = 0; i < list.size(); ++i) {
        auto* test = qobject_cast<Test*>(list.at(i));
        if (test && test->id() == id) {
            list.removeAt(i);
            delete test;
            return true;
        }
    }
    return false;
}

void App::confirmTestRemoving(bool allowed)
{
    if (!allowed)
        return;
    const quint32 id = m_testWaitingRemoval;
    const std::unique_ptr<Test> removed(Test::selectById(id, SafeSqlDatabase::_main_db));
    const bool complete = removeTestRows(id, SafeSqlDatabase::_main_db);
    if (dropTestFromList(m_tests, id))
        emit testListModelChanged();
    if (dropTestFromList(m_allTests, id))
        emit allTestListModelChanged();
    // Success is logged only when every row went; otherwise the technician is told.
    if (!complete)
        setError(tr("The test %1 is not removed completely.").arg(id));
    else if (removed)
        setLog(tr("Test removed: ") + runLine(removed.get()) + QLatin1Char('.'), Log::INFORMATION);
}
