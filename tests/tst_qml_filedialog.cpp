// The file dialog of the exchange and logs pages, inside the real main window with its on-screen
// keyboard: entering folders, the table's columns, the sidebar's places and favourites, typing
// the path with the keyboard, and the folders the Upload and Logs pages receive.
#include "app/mainwindow.h"
#include "support/pagestandins.h"
#include "support/qmlstandins.h"
#include "qml/filedialogstate.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Drives the file dialog as a user would and judges it by its properties, the rows it lists and
// the calls the recording controller collects. init() builds a fresh engine, controller and window
// for each test and cleanup() destroys them, while the folders and files made once by
// initTestCase() are shared, so a test that adds to them must remove its additions. Helpers load a
// page, open its dialog from a button and find table cells by text. Listings, animations and the
// keyboard arrive later than the action that starts them, so the tests wait with QTRY macros
// before they measure or click. The last test works on FileDialogState directly.
const QString longName = QStringLiteral("a very long configuration file name of the Borisov district gas network.tvc");
// Used as a real folder under configs/archive, so that its full path as a favourite is too wide
// for the sidebar.
const QString longFolder = QStringLiteral("a folder whose name is far too long for the sidebar of the dialog");

QString homeUrl(const QString& relative = QString())
{
    const QString path = relative.isEmpty() ? QDir::homePath() : QDir::home().filePath(relative);
    return QUrl::fromLocalFile(path).toString();
}

// QTest's mouse functions take window coordinates, which are the scene's, so the item's middle is
// mapped through all its parents. A 100 by 40 item at scene position (20, 10) gives (70, 30). The
// position holds just for the moment of the call: an item that still moves must be waited for
// first.
QPoint centre(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows of the test it is named after. init() and cleanup() also run around each of
// those rows.
class QmlFileDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void downloadEntersFoldersAndOpensAFile();
    void columnsKeepNamesInsideAndTypeInView();
    void sidebarPlacesAndFavourites();
    void keyboardTypesThePath();
    void dragScrollsAndSizesReadInUnits();
    void dumpFileNamedOnTheKeyboard();
    void folderChoosersReturnTheFolder_data();
    void folderChoosersReturnTheFolder();
    void stateAcceptsWhatSuitsTheMode_data();
    void stateAcceptsWhatSuitsTheMode();

private:
    QQuickItem* showPage(const QString& name);
    QQuickItem* openDialog(const QString& page, const QString& button, const QString& dialog);
    QQuickItem* cell(QQuickItem* dialog, const QString& prefix, const QString& text);
    QStringList names(QQuickItem* dialog);
    // The event is sent to the window at the item's centre and delivered by position, so an item
    // covered or scrolled away there would not receive it. The item must not be null, as centre()
    // reads its size.
    void click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(m_window, button, Qt::NoModifier, centre(item));
    }

    // Owns the QML objects, the window among them, so the plain pointers below are meant for use
    // between init() and cleanup().
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    RecordingController* m_app = nullptr;
    QQuickWindow* m_window = nullptr;
};

// Runs once before the first window is loaded, because the QML files can import the types only
// after they are registered.
void QmlFileDialogTest::initTestCase()
{
    qmltest::registerTypes();
    pages::registerRecordTypes();
    QDir home = QDir::home();
    // mkpath() also makes the parents, so "configs/archive" creates configs too, and it succeeds
    // for a folder that already exists.
    for (const QString& folder : {QStringLiteral("Documents"), QStringLiteral("configs/archive"), QStringLiteral("exports/архив"),
                                  QStringLiteral("configs/archive/") + longFolder})
        QVERIFY(home.mkpath(folder));
    // Empty files are enough, since the tests look at names and types here. notes.txt is the one
    // that the configuration filter must leave out of the configs listing.
    for (const QString& file : {QStringLiteral("station.tvc"), QStringLiteral("configs/capitalised.tvc"),
                                QStringLiteral("configs/notes.txt"), QStringLiteral("configs/") + longName}) {
        QFile touch(home.filePath(file));
        QVERIFY(touch.open(QIODevice::WriteOnly));
    }
}

// A failed check here makes Qt Test skip the test function, so the tests can use m_window without
// checking it again.
void QmlFileDialogTest::init()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_app = new RecordingController(m_engine.get());
    m_window = qmltest::loadWindow(*m_engine, m_app);
    QVERIFY(m_window);
    // The window must be the engine's single root object: a second root would mean that the main
    // window was loaded twice or something else beside it.
    QCOMPARE(m_engine->rootObjects(), QList<QObject*>{m_window});
    // Mouse events and the keyboard, which is built after the first frame, need a window that is
    // really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void QmlFileDialogTest::cleanup()
{
    // Destroying the engine destroys the window with it, so the pointer is cleared afterwards and
    // no page or dialog state reaches the next test through them.
    m_engine.reset();
    m_window = nullptr;
}

// Switches the main window's Loader to the page and reads the loaded item at once, which relies on
// the page loading synchronously. A page that fails to load gives null. Naming the page already
// shown keeps it, as Loader ignores an unchanged source.
QQuickItem* QmlFileDialogTest::showPage(const QString& name)
{
    QQuickItem* loader = qmltest::child(m_window, QStringLiteral("pageLoader"));
    loader->setProperty("source", QStringLiteral("qrc:/pages/%1.qml").arg(name));
    return loader->property("item").value<QQuickItem*>();
}

// Returns null when the page does not load, the dialog is not found, it is visible too early or
// the button does not show it, so one QVERIFY on the result covers these cases in the callers.
QQuickItem* QmlFileDialogTest::openDialog(const QString& page, const QString& button, const QString& dialog)
{
    QQuickItem* shown = showPage(page);
    if (!shown)
        return nullptr;
    QQuickItem* found = pages::findItem(shown, dialog);
    // The dialog has to start hidden; otherwise its being visible after the tap would not prove
    // that the button opened it.
    if (!found || found->isVisible())
        return nullptr;
    pages::tap(pages::findItem(shown, button));
    return found->isVisible() ? found : nullptr;
}

// Finds a visible cell by its exact text among the items with the given name prefix. Null means
// that no such row is shown at the moment, which is also the case while the folder is still being
// read, so callers put it in a QTRY_VERIFY after changing the folder.
QQuickItem* QmlFileDialogTest::cell(QQuickItem* dialog, const QString& prefix, const QString& text)
{
    pages::layoutLists(dialog);
    for (QQuickItem* item : pages::findItems(dialog, prefix)) {
        if (item->isVisible() && item->property("text").toString() == text)
            return item;
    }
    return nullptr;
}

QStringList QmlFileDialogTest::names(QQuickItem* dialog)
{
    pages::layoutLists(dialog);
    QStringList shown;
    for (QQuickItem* item : pages::findItems(dialog, QStringLiteral("nameCell"))) {
        if (item->isVisible())
            shown << item->property("text").toString();
    }
    // Sorting makes the comparison independent of the table's order. It goes by character code, so
    // expected lists put "Documents" before "configs", and the long name starting with "a " before
    // "archive".
    shown.sort();
    return shown;
}

void QmlFileDialogTest::downloadEntersFoldersAndOpensAFile()
{
    QQuickItem* dialog = openDialog(QStringLiteral("Download"), QStringLiteral("viaFile"), QStringLiteral("fileDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->property("folder").toUrl().toString(), homeUrl());
    // The folder is listed in the background, so the names are compared repeatedly until they
    // match or the time runs out.
    QTRY_COMPARE(names(dialog), (QStringList{"Documents", "configs", "exports", "station.tvc"}));

    // Cancelling starts nothing.
    click(pages::findItem(dialog, QStringLiteral("cancelButton")));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_app->calls, QStringList());

    // So does the Escape (or Back) key.
    pages::tap(pages::findItem(showPage(QStringLiteral("Download")), QStringLiteral("viaFile")));
    dialog = pages::findItem(qmltest::child(m_window, QStringLiteral("pageLoader")), QStringLiteral("fileDialog"));
    // A key press goes to the item with the active focus, so Escape is sent only once the dialog's
    // table has it.
    QTRY_VERIFY(pages::findItem(dialog, QStringLiteral("tableView"))->hasActiveFocus());
    QTest::keyClick(m_window, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_app->calls, QStringList());

    pages::tap(pages::findItem(showPage(QStringLiteral("Download")), QStringLiteral("viaFile")));
    dialog = pages::findItem(qmltest::child(m_window, QStringLiteral("pageLoader")), QStringLiteral("fileDialog"));
    // The row must exist before the double click below, which takes its position from the cell.
    QTRY_VERIFY(cell(dialog, QStringLiteral("nameCell"), QStringLiteral("configs")));
    QTest::mouseDClick(m_window, Qt::LeftButton, Qt::NoModifier,
                       centre(cell(dialog, QStringLiteral("nameCell"), QStringLiteral("configs"))));
    QTRY_COMPARE(dialog->property("folder").toUrl().toString(), homeUrl(QStringLiteral("configs")));
    // Only configuration files, and the folders that can be entered.
    QTRY_COMPARE(names(dialog), (QStringList{longName, "archive", "capitalised.tvc"}));
    // The field shows a local path, while the folder property holds a URL.
    QCOMPARE(pages::findItem(dialog, QStringLiteral("pathField"))->property("text").toString(),
             QDir::home().filePath(QStringLiteral("configs")));

    // Open with nothing chosen leaves the dialog open.
    click(pages::findItem(dialog, QStringLiteral("acceptButton")));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("folder").toUrl().toString(), homeUrl(QStringLiteral("configs")));
    QCOMPARE(m_app->calls, QStringList());

    QQuickItem* chosen = cell(dialog, QStringLiteral("nameCell"), QStringLiteral("capitalised.tvc"));
    click(chosen);
    // A selected row shows its texts in white on the selection.
    QTRY_COMPARE(pages::findItem(chosen, QStringLiteral("label"))->property("color").value<QColor>(), QColor(Qt::white));
    click(pages::findItem(dialog, QStringLiteral("acceptButton")));
    QVERIFY(!dialog->isVisible());
    // The whole list is compared: the two cancelled dialogs and the Open with nothing chosen must
    // have left no call before this one.
    QCOMPARE(m_app->calls, QStringList{"runDownload 1 " + homeUrl(QStringLiteral("configs/capitalised.tvc"))});
}

void QmlFileDialogTest::columnsKeepNamesInsideAndTypeInView()
{
    QQuickItem* dialog = openDialog(QStringLiteral("Download"), QStringLiteral("viaFile"), QStringLiteral("fileDialog"));
    QVERIFY(dialog);
    dialog->setProperty("folder", QUrl(homeUrl(QStringLiteral("configs"))));
    QTRY_VERIFY(cell(dialog, QStringLiteral("nameCell"), longName));
    // The widths are read after the dialog reports its columns fitted; earlier they could still be
    // the starting ones.
    QTRY_VERIFY(dialog->property("columnsFitted").toBool());

    QQuickItem* table = pages::findItem(dialog, QStringLiteral("tableView"));
    // Functions written in QML take and return QVariant when called from C++, hence the wrapped
    // index and result. A missing column gives -1, which then fails the minimum width check for
    // the type column.
    auto column = [table](int index) {
        QVariant found;
        QMetaObject::invokeMethod(table, "getColumn", Q_RETURN_ARG(QVariant, found), Q_ARG(QVariant, index));
        QObject* object = found.value<QObject*>();
        return object ? object->property("width").toReal() : -1.0;
    };
    // The viewport is the area in which rows are really seen, so the columns are measured against
    // it and not against the whole table.
    const qreal viewport = table->property("viewport").value<QQuickItem*>()->width();
    const qreal nameWidth = column(0);
    const qreal typeWidth = column(1);

    // The long name is cut inside its own column, and the type column follows in view.
    QQuickItem* longCell = cell(dialog, QStringLiteral("nameCell"), longName);
    QQuickItem* label = pages::findItem(longCell, QStringLiteral("label"));
    QVERIFY(longCell->clip());
    QCOMPARE(longCell->width(), nameWidth);
    QVERIFY(label->property("truncated").toBool());
    // The label's right edge is mapped into the cell's coordinates, so a label that is cut but
    // still sticks out of the cell fails.
    QVERIFY(label->mapToItem(longCell, QPointF(label->width(), 0)).x() <= longCell->width());
    // The name column may take half of the viewport, with one pixel allowed for rounding: in a
    // viewport 500 wide it may be up to 251.
    QVERIFY2(nameWidth <= viewport / 2 + 1, qPrintable(QStringLiteral("%1 of %2").arg(nameWidth).arg(viewport)));
    // The type column needs at least 60 and must end within the viewport: with a viewport of 500
    // and names 250 wide, it may be from 60 to 250.
    QVERIFY2(typeWidth >= 60 && nameWidth + typeWidth <= viewport,
             qPrintable(QStringLiteral("%1 + %2 of %3").arg(nameWidth).arg(typeWidth).arg(viewport)));

    // Every other cell shows its whole text, vertically centred.
    for (const QString& prefix : {QStringLiteral("nameCell"), QStringLiteral("typeCell")}) {
        QQuickItem* shortCell = cell(dialog, prefix, prefix == QLatin1String("nameCell") ? QStringLiteral("capitalised.tvc")
                                                                                        : QStringLiteral("folder"));
        QVERIFY(shortCell);
        QQuickItem* text = pages::findItem(shortCell, QStringLiteral("label"));
        QVERIFY(!text->property("truncated").toBool());
        // Compares the label's middle with the cell's, within two pixels. A label at y 12 and 16
        // high has its middle at 20, which is exactly right in a cell 40 high.
        QVERIFY(qAbs(text->y() + text->height() / 2 - shortCell->height() / 2) <= 2);
    }
}

void QmlFileDialogTest::sidebarPlacesAndFavourites()
{
    QQuickItem* dialog = openDialog(QStringLiteral("Download"), QStringLiteral("viaFile"), QStringLiteral("fileDialog"));
    QVERIFY(dialog);
    pages::layoutLists(dialog);
    QStringList places;
    QQuickItem* root = nullptr;
    // The search goes by name prefix, so items without a url property are passed over.
    for (QQuickItem* place : pages::findItems(dialog, QStringLiteral("place"))) {
        if (!place->property("url").isValid())
            continue;
        places << place->property("text").toString() + " " + place->property("url").toUrl().toString();
        if (place->property("text").toString() == QLatin1String("/"))
            root = place;
    }
    // The places are checked one by one and not as a whole list, because a computer may offer
    // others. A failure prints all that were found.
    QVERIFY2(places.contains("Documents " + homeUrl(QStringLiteral("Documents"))), qPrintable(places.join('|')));
    QVERIFY2(places.contains("Home " + homeUrl()), qPrintable(places.join('|')));
    QVERIFY2(places.contains("/ file:///"), qPrintable(places.join('|')));
    click(root);
    QCOMPARE(dialog->property("folder").toUrl().toString(), QStringLiteral("file:///"));

    // A deep folder becomes a favourite, shown shortened, with its whole path after a while over it.
    const QString deep = QStringLiteral("configs/archive/") + longFolder;
    dialog->setProperty("folder", QUrl(homeUrl(deep)));
    click(pages::findItem(dialog, QStringLiteral("addFavorite")));
    pages::layoutLists(dialog);
    QQuickItem* favourite = pages::findItem(dialog, QStringLiteral("favorite0"));
    QVERIFY(favourite);
    QCOMPARE(favourite->property("text").toString(), QDir::home().filePath(deep));
    // The text property keeps the full path; the shortening is in the display alone, which
    // truncated reports.
    QTRY_VERIFY(favourite->property("truncated").toBool());
    QQuickItem* tip = pages::findItem(dialog, QStringLiteral("favoriteTip"));
    QVERIFY(!tip->isVisible());
    // Hovering shows the tip after a delay, so its appearance is waited for, as is its going once
    // the pointer is over the path field.
    QTest::mouseMove(m_window, centre(favourite));
    QTRY_VERIFY(tip->isVisible());
    QCOMPARE(tip->property("text").toString(), QDir::home().filePath(deep));
    QTest::mouseMove(m_window, centre(pages::findItem(dialog, QStringLiteral("pathField"))));
    QTRY_VERIFY(!tip->isVisible());

    // Leaves the deep folder first, so that the click on the favourite has to bring it back for
    // the check to pass.
    dialog->setProperty("folder", QUrl(homeUrl()));
    click(favourite);
    QCOMPARE(dialog->property("folder").toUrl().toString(), homeUrl(deep));

    // The favourites outlive the page, and a right click offers their removal.
    showPage(QStringLiteral("Upload"));
    // The Upload page loaded just before has replaced the Download page, so this dialog is a new
    // one and its favourites must come from outside it.
    dialog = openDialog(QStringLiteral("Download"), QStringLiteral("viaFile"), QStringLiteral("fileDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->property("favoriteFolders").toStringList(), QStringList{homeUrl(deep)});
    pages::layoutLists(dialog);
    click(pages::findItem(dialog, QStringLiteral("favorite0")), Qt::RightButton);
    // A menu is not a visual item in the page's item tree, so it is found as a QObject child.
    QObject* menu = dialog->findChild<QObject*>(QStringLiteral("favoriteMenu"));
    QTRY_VERIFY(menu->property("visible").toBool());
    // Invoking the signal runs the menu entry's handler without a click in the popup. The removal
    // also leaves the list empty for the tests that follow.
    QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject*>(QStringLiteral("removeFavorite")), "triggered"));
    QCOMPARE(dialog->property("favoriteFolders").toStringList(), QStringList());
}

void QmlFileDialogTest::keyboardTypesThePath()
{
    QQuickItem* dialog = openDialog(QStringLiteral("Download"), QStringLiteral("viaFile"), QStringLiteral("fileDialog"));
    QVERIFY(dialog);
    QQuickItem* path = pages::findItem(dialog, QStringLiteral("pathField"));
    // The window builds its keyboard right after the first frame.
    QQuickItem* keyboard = nullptr;
    // The assignment inside the condition is intended: the lookup is repeated until the keyboard
    // exists, and the pointer is kept for the rest of the test.
    QTRY_VERIFY((keyboard = qmltest::child(m_window, QStringLiteral("inputPanel"))));
    QVERIFY(!keyboard->property("active").toBool());
    click(path);
    QTRY_VERIFY(keyboard->property("active").toBool());
    // The keyboard slides in. Its bottom reaching the window's bottom means that it has stopped,
    // so the next comparison uses its final top edge.
    QTRY_COMPARE(keyboard->mapToScene(QPointF(0, keyboard->height())).y(), qreal(m_window->height()));
    // The field stays above the keyboard.
    QVERIFY(path->mapToScene(QPointF(0, path->height())).y() <= keyboard->mapToScene(QPointF(0, 0)).y());

    // Typing on the keyboard's own keys (the window's keyboard starts in Russian), and its Enter
    // key, go to the folder typed, relative to the one shown.
    dialog->setProperty("folder", QUrl(homeUrl(QStringLiteral("exports"))));
    // The field holds the path of the folder shown, and without clearing it the letters would be
    // added to that path.
    path->setProperty("text", QString());
    // Looks a key up by the given property: its "text" for letters, its "key" code for Enter.
    auto key = [keyboard](const QVariant& wanted, const char* property) {
        return qmltest::keyboardKey(keyboard, wanted, property);
    };
    for (const QChar letter : QStringLiteral("архив")) {
        // The layout may still be switching to Russian after the keyboard was built.
        QQuickItem* letterKey = nullptr;
        QTRY_VERIFY2((letterKey = key(QString(letter), "text")), qPrintable(QStringLiteral("no key %1").arg(letter)));
        click(letterKey);
    }
    // Key presses reach the field through the input method, so the whole word is waited for before
    // Enter is pressed.
    QTRY_COMPARE(path->property("text").toString(), QStringLiteral("архив"));
    QQuickItem* enter = key(int(Qt::Key_Return), "key");
    QVERIFY(enter);
    click(enter);
    // "архив" typed while exports is shown leads to exports/архив. The path names a folder, so
    // Enter goes into it and the dialog stays open.
    QTRY_COMPARE(dialog->property("folder").toUrl(), QUrl(homeUrl(QStringLiteral("exports/архив"))));
    QVERIFY(dialog->isVisible());
}

void QmlFileDialogTest::dragScrollsAndSizesReadInUnits()
{
    QDir home = QDir::home();
    QVERIFY(home.mkpath(QStringLiteral("many")));
    // The other tests list the home folder as it was made for them.
    const auto removeFolder = qScopeGuard([&home] { QDir(home.filePath(QStringLiteral("many"))).removeRecursively(); });
    // Forty rows are meant to overflow the table, so that there is something to scroll. The number
    // is padded to two digits, giving station00.tvc to station39.tvc.
    for (int index = 0; index < 40; ++index) {
        QFile file(home.filePath(QStringLiteral("many/station%1.tvc").arg(index, 2, 10, QLatin1Char('0'))));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The sizes cover the three units, counted in thousands: 512 stays in bytes, 1500 is 1.5
        // kB and 2345678 is 2.3 MB. Counted in 1024s the last would read 2.2, so it tells the two
        // ways apart.
        QVERIFY(file.write(QByteArray(index == 0 ? 1500 : index == 1 ? 512 : 2345678, 'x')) > 0);
    }
    QQuickItem* dialog = openDialog(QStringLiteral("Download"), QStringLiteral("viaFile"), QStringLiteral("fileDialog"));
    QVERIFY(dialog);
    dialog->setProperty("folder", QUrl(homeUrl(QStringLiteral("many"))));
    QTRY_VERIFY(cell(dialog, QStringLiteral("sizeCell"), QStringLiteral("1.5 kB")));
    QVERIFY(cell(dialog, QStringLiteral("sizeCell"), QStringLiteral("512 bytes")));
    QVERIFY(cell(dialog, QStringLiteral("sizeCell"), QStringLiteral("2.3 MB")));

    // A finger's drag up the list scrolls it.
    QQuickItem* rows = pages::findItem(dialog, QStringLiteral("tableView"))->property("__listView").value<QQuickItem*>();
    QVERIFY(rows);
    // The starting value is kept because a list's contentY need not begin at 0; the test looks at
    // the change.
    const qreal before = rows->property("contentY").toReal();
    // Starts 20 pixels above the bottom edge, which leaves room for the drag upwards.
    const QPoint start = rows->mapToScene(QPointF(rows->width() / 3, rows->height() - 20)).toPoint();
    // The drag goes in 20 moves of 15 pixels, ending 300 above the start, where the button is
    // released. A single press and release would be a click, since a list starts to scroll only
    // after the pointer has moved past a threshold.
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(m_window, start - QPoint(0, step * 15));
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, start - QPoint(0, 300));
    // Asks for more than 100 of the 300 pixels dragged, as the first part of a drag is spent on
    // passing the threshold.
    QTRY_VERIFY2(rows->property("contentY").toReal() > before + 100,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(rows->property("contentY").toReal())));
}

void QmlFileDialogTest::dumpFileNamedOnTheKeyboard()
{
    QQuickItem* page = showPage(QStringLiteral("Upload"));
    QVERIFY(page);
    QQuickItem* dialog = pages::findItem(page, QStringLiteral("dumpDialog"));
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    // The path is split at its last slash: exports becomes the folder, and the rest, with all its
    // dots, the name.
    const QString proposed = QDir::home().filePath(QStringLiteral("exports/dump_talvomera-laptop_2026.12.18_10.30"));
    // The test emits the controller's signal itself, so no dump has to be started to bring up the
    // dialog.
    emit m_app->dumpFileRequested(QStringLiteral("Save Dump File"), proposed, QStringLiteral("SQL files (*.sql)"));
    // The touch dialog in its save mode: the proposed folder and name, a caption saying so.
    QVERIFY(dialog->isVisible());
    QCOMPARE(pages::findItem(dialog, QStringLiteral("title"))->property("text").toString(), QStringLiteral("Save Dump File"));
    QCOMPARE(dialog->property("folder").toUrl(), QUrl(homeUrl(QStringLiteral("exports"))));
    QQuickItem* name = pages::findItem(dialog, QStringLiteral("nameField"));
    QVERIFY(name->isVisible());
    QCOMPARE(name->property("text").toString(), QStringLiteral("dump_talvomera-laptop_2026.12.18_10.30"));
    QQuickItem* accept = pages::findItem(dialog, QStringLiteral("acceptButton"));
    QCOMPARE(accept->property("text").toString(), QStringLiteral("Save"));

    // The name is typed on the window's keyboard, which leaves the field and the buttons in view.
    QQuickItem* keyboard = nullptr;
    QTRY_VERIFY((keyboard = qmltest::child(m_window, QStringLiteral("inputPanel"))));
    click(name);
    QTRY_VERIFY(keyboard->property("active").toBool());
    QTRY_COMPARE(keyboard->mapToScene(QPointF(0, keyboard->height())).y(), qreal(m_window->height()));
    // Read after the keyboard has stopped at the window's bottom; a value taken during the slide
    // would be too low on the screen.
    const qreal keyboardTop = keyboard->mapToScene(QPointF(0, 0)).y();
    QTRY_VERIFY(name->mapToScene(QPointF(0, name->height())).y() <= keyboardTop);
    QVERIFY(accept->mapToScene(QPointF(0, accept->height())).y() <= keyboardTop);
    // Removes the proposed name, so that the saved one consists of the typed letters alone.
    name->setProperty("text", QString());
    for (const QChar letter : QStringLiteral("дамп")) {
        QQuickItem* letterKey = nullptr;
        QTRY_VERIFY2((letterKey = qmltest::keyboardKey(keyboard, QString(letter), "text")),
                     qPrintable(QStringLiteral("no key %1").arg(letter)));
        click(letterKey);
    }
    QTRY_COMPARE(name->property("text").toString(), QStringLiteral("дамп"));
    m_app->calls.clear();
    click(accept);
    QVERIFY(!dialog->isVisible());
    // The controller receives a local path, not a URL, and the name exactly as typed: the *.sql
    // filter adds no extension to it.
    QCOMPARE(m_app->calls, QStringList{"saveDumpFile " + QDir::home().filePath(QStringLiteral("exports/дамп"))});

    // Cancelled, the dump is told so and starts nothing.
    emit m_app->dumpFileRequested(QStringLiteral("Save Dump File"), proposed, QStringLiteral("SQL files (*.sql)"));
    // Cleared after the request, so that what is compared below comes from the Cancel button.
    m_app->calls.clear();
    click(pages::findItem(dialog, QStringLiteral("cancelButton")));
    // A cancelled dialog still answers, with an empty path, which is why the recorded call ends in
    // a space.
    QCOMPARE(m_app->calls, QStringList{"saveDumpFile "});
}

// An empty row means that nothing is clicked in the table before the dialog is accepted, so the
// folder shown is the one expected in the call.
void QmlFileDialogTest::folderChoosersReturnTheFolder_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("call");
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // One arg() fills both %1 markers, so the period covers the whole current day: on 18.12.2026
    // it reads "18.12.2026 00:00 18.12.2026 23:59". The space at the end separates it from the
    // folder added in the rows below.
    const QString logs = QStringLiteral("uploadLogs -1  %1 00:00 %1 23:59 ").arg(today);
    QTest::newRow("upload, a folder chosen") << "Upload" << "viaFile" << "exports" << "runUpload 1 " + homeUrl("exports");
    QTest::newRow("upload, the current folder") << "Upload" << "viaFile" << "" << "runUpload 1 " + homeUrl();
    QTest::newRow("logs, a folder chosen") << "Logs" << "download" << "exports" << logs + homeUrl("exports");
    QTest::newRow("logs, the current folder") << "Logs" << "download" << "" << logs + homeUrl();
}

void QmlFileDialogTest::folderChoosersReturnTheFolder()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(QString, row);
    QFETCH(QString, call);
    QQuickItem* dialog = openDialog(page, button, QStringLiteral("folderDialog"));
    QVERIFY(dialog);
    // Drops whatever the page and its button have recorded so far, leaving the single call made on
    // accepting.
    m_app->calls.clear();
    // Touch-sized, in the home folder, folders only, without a name filter.
    QCOMPARE(dialog->property("folder").toUrl().toString(), homeUrl());
    QVERIFY(dialog->width() >= 600 && dialog->height() >= 400);
    // station.tvc also lies in the home folder, so its absence shows that files are left out.
    QTRY_COMPARE(names(dialog), (QStringList{"Documents", "configs", "exports"}));
    QVERIFY(!pages::findItem(dialog, QStringLiteral("filterList"))->isVisible());
    QQuickItem* accept = pages::findItem(dialog, QStringLiteral("acceptButton"));
    QCOMPARE(accept->property("text").toString(), QStringLiteral("Choose"));
    QVERIFY(accept->height() >= 40);

    // A single click selects the folder without entering it, and accepting then returns the
    // selected folder.
    if (!row.isEmpty())
        click(cell(dialog, QStringLiteral("nameCell"), row));
    click(accept);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_app->calls, QStringList{call});
}

// The typed text is taken relative to the configs folder, and an empty chosen means that the state
// must refuse it. Two flags make the mode: selectFolder asks for a folder instead of a file, and
// selectExisting false allows a file that is not there yet.
void QmlFileDialogTest::stateAcceptsWhatSuitsTheMode_data()
{
    QTest::addColumn<bool>("selectFolder");
    QTest::addColumn<bool>("selectExisting");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    const QString file = homeUrl(QStringLiteral("configs/capitalised.tvc"));
    QTest::newRow("an existing file") << false << true << "capitalised.tvc" << file;
    QTest::newRow("a file by its address") << false << true << file << file;
    QTest::newRow("a missing file") << false << true << "missing.tvc" << "";
    // archive exists in configs, but as a folder, so existence alone is not enough in file mode.
    QTest::newRow("a folder for a file") << false << true << "archive" << "";
    QTest::newRow("a new file to save") << false << false << "new.tvc" << homeUrl(QStringLiteral("configs/new.tvc"));
    QTest::newRow("a folder") << true << true << QDir::home().filePath(QStringLiteral("exports")) << homeUrl(QStringLiteral("exports"));
    QTest::newRow("a file for a folder") << true << true << "capitalised.tvc" << "";
    // From configs, ".." leads to the home folder and then to exports. The expected URL has
    // neither the dots nor the slash at the end.
    QTest::newRow("up and across") << true << true << "../exports/" << homeUrl(QStringLiteral("exports"));
}

void QmlFileDialogTest::stateAcceptsWhatSuitsTheMode()
{
    QFETCH(bool, selectFolder);
    QFETCH(bool, selectExisting);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    FileDialogState state;
    state.setSelectFolder(selectFolder);
    state.setSelectExisting(selectExisting);
    // The folder is set before pathToUrl() is called, because relative text is resolved against
    // it.
    state.setFolder(QUrl(homeUrl(QStringLiteral("configs"))));
    // addSelection() reports whether the URL suits the mode. After a refusal fileUrl() stays
    // empty, which the next line checks with the same chosen value.
    QCOMPARE(state.addSelection(state.pathToUrl(typed)), !chosen.isEmpty());
    QCOMPARE(state.fileUrl().toString(), chosen);

    // The chosen filter's patterns drive the folder's listing.
    state.setNameFilters({QStringLiteral("Configuration file (*.tvc)"), QStringLiteral("All (*.tvc *.tvd)")});
    // Setting the filters selects the first of them, so its single pattern is expected before any
    // choice is made.
    QCOMPARE(state.selectedNameFilterExtensions(), QStringList{"*.tvc"});
    state.selectNameFilter(QStringLiteral("All (*.tvc *.tvd)"));
    QCOMPARE(state.selectedNameFilterExtensions(), (QStringList{"*.tvc", "*.tvd"}));
    state.setNameFilters({QStringLiteral("Anything")});
    // A new list replaces the earlier choice, and a filter without patterns in brackets lets all
    // names through as "*".
    QCOMPARE(state.selectedNameFilterExtensions(), QStringList{"*"});
}

// Hands over the raw arguments instead of using QTEST_MAIN, which would create the application
// itself: Qt reads which input method to use while the application is being created, so the
// keyboard has to be set up before that.
int main(int argc, char* argv[])
{
    return qmltest::execWithKeyboard<QmlFileDialogTest>(argc, argv);
}
#include "tst_qml_filedialog.moc"
