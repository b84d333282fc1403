// Start-up, the command line, the desktop registration, the shell's open
// request, the recent-file list across restarts, File New and Help About.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "app_fixture.h"
#include "framework/utf8_path.h"
#include "res/resource_ids.h"
#include "res/tyx_resources.h"
#include "res/version.h"
#include "tests/framework/shell_send.h"
#include "tests/framework/stored_settings.h"
#include "tests/framework/wait_for.h"

namespace apptest {
namespace {

// Runs the application through whole sessions: the fixture has one started already, and a test
// that needs another session calls Stop and then Start, so that what was stored or registered in
// between can be examined. The registration tests differ by platform, reading the user's registry
// classes on Windows and files below the data directory elsewhere. Files then come in through the
// dialog, the recent list, a drop or a second process, and each way must end in one window per
// file. Dialogs are handled by a callback set before the command is triggered, since the command
// does not return until the dialog is closed.
QStringList MenuTitles(CMainFrame* frame) {
    QStringList titles;
    for (QAction* action : frame->GetMenuBar()->actions())
        titles << action->text();
    return titles;
}

// A file that cannot be opened reads as empty text, so a missing file shows up as failed content
// checks.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString DataHome() {
    return qEnvironmentVariable("XDG_DATA_HOME");
}

TEST_F(AppTest, StartsToAnEmptyMainFrameWithTheMainMenu) {
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m_boxes->boxes().empty());
    EXPECT_EQ(MenuTitles(m_frame), QStringList({"&File", "&View", "&Help"}));
    EXPECT_EQ(m_frame->windowTitle(), "tyx");
    EXPECT_EQ(m_frame->GetPaneText(0), "Ready");
}

// A main frame that cannot be made ends start-up without a message.
TEST_F(AppTest, StartUpFailsWhenTheMainFrameCannotBeMade) {
    // Ends the fixture's application first, so that the one built below is the only one running.
    Stop();
    // Installed by pointer, so this copy must outlive its use: the full set is put back before the
    // function ends.
    ResourceSet withoutToolbar = TyxResources();
    withoutToolbar.toolbars = {};
    SetResourceSet(&withoutToolbar);
    CTyxApp app;
    app.SetCommandLine({"tyx"});
    app.InitApplication();
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(app.m_pMainWnd.isNull());
    EXPECT_EQ(g_pMainFrame, nullptr);
    EXPECT_TRUE(m_boxes->boxes().empty());
    // Called even after the failed start, and while the reduced set is still the installed one.
    app.ExitInstance();
    SetResourceSet(&TyxResources());
}

// Whatever the command line holds, start-up opens no document and no dialog.
class CommandLineTest : public AppTest, public ::testing::WithParamInterface<int> {};

TEST_P(CommandLineTest, OpensNothing) {
    const std::string sprite = Pack(Sprite{}, "start.tyx");
    // The sprite's path is known only at run time, so the suite's parameter is an index into this
    // list and not the line itself.
    const std::vector<std::vector<std::string>> lines = {
        {"tyx", sprite},
        {"tyx", "-p", sprite},
        {"tyx", "-pt", sprite, "printer"},
        {"tyx", "-dde"},
        {"tyx", "-unregister", "extra", "words"},
    };
    // Read before Stop ends the session; the list must be the same afterwards, so a path on the
    // command line is not recorded as a recent file either.
    const std::vector<CString> recent = m_app->GetRecentFiles();
    Stop();
    Start(lines[size_t(GetParam())]);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m_boxes->boxes().empty());
    EXPECT_EQ(m_app->GetRecentFiles(), recent);
}

// The range excludes its end and gives 0 to 4, one index for each of the five lines; a new line
// needs a larger range.
INSTANTIATE_TEST_SUITE_P(Lines, CommandLineTest, ::testing::Range(0, 5));

#ifdef _WIN32
// Qt's native settings format reads a registry key's unnamed value under the name "Default".
QString ClassDefault(const QString& key) {
    return QSettings("HKEY_CURRENT_USER\\Software\\Classes", QSettings::NativeFormat)
        .value(key + "/Default")
        .toString();
}

// Per user, under HKCU\Software\Classes, by every start.
TEST_F(AppTest, RegistersTheDocumentTypeInTheUsersClasses) {
    EXPECT_EQ(ClassDefault(".tyx"), "TYX.Document");
    EXPECT_EQ(ClassDefault("TYX.Document"), "TYX Files");
    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    // Both the program and %1 stand in quotes, so that paths with blanks remain single arguments.
    EXPECT_EQ(ClassDefault("TYX.Document/shell/open/command"), "\"" + program + "\" --open \"%1\"");

    // DefaultIcon names an icon file holding the document icon as PNG.
    QFile icon(ClassDefault("TYX.Document/DefaultIcon"));
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly)) << icon.fileName().toStdString();
    const QByteArray bytes = icon.readAll();
    // The length is given because the literal holds zero bytes, at which the array would otherwise
    // end.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\0\0\1\0\1\0", 6)));
    // In an icon file with one image, a 6-byte header and one 16-byte directory entry come before
    // the data, so the PNG starts at byte 22.
    const QImage image = QImage::fromData(bytes.mid(22), "PNG");
    const QImage docIcon = ResourceIcon(IDR_TYXTYPE).pixmap(32, 32).toImage();
    // Images in different pixel formats compare unequal, so both are brought to the same one
    // first.
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32),
              docIcon.convertToFormat(QImage::Format_ARGB32));
}

// Another program's .tyx is left alone, a changed key is put right, and
// what is already there is not written again.
TEST_F(AppTest, RegistrationKeepsAnotherOwnerAndRewritesOnlyWhatDiffers) {
    const QString iconPath = ClassDefault("TYX.Document/DefaultIcon");
    // Dated two days back, so that writing the file again would show as a recent time.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-2);
    {
        QFile icon(iconPath);
        ASSERT_TRUE(icon.open(QIODevice::ReadWrite));
        ASSERT_TRUE(icon.setFileTime(old, QFileDevice::FileModificationTime));
    }
    {
        // The block ends the settings object before the restart, so its changes are written out by
        // the time start-up reads them.
        QSettings classes("HKEY_CURRENT_USER\\Software\\Classes", QSettings::NativeFormat);
        classes.setValue(".tyx/Default", "Other.Viewer");
        classes.setValue("TYX.Document/shell/open/command/Default", "stale");
    }
    Stop();
    Start();
    // Three outcomes of one start: the foreign owner stays, the stale command is replaced, and the
    // icon entry is unchanged.
    EXPECT_EQ(ClassDefault(".tyx"), "Other.Viewer");
    EXPECT_TRUE(ClassDefault("TYX.Document/shell/open/command").endsWith("--open \"%1\""));
    EXPECT_EQ(ClassDefault("TYX.Document/DefaultIcon"), iconPath);
    // Compared in whole seconds, so finer parts of the time that a file system may round do not
    // matter.
    EXPECT_EQ(QFileInfo(iconPath).lastModified().toUTC().toSecsSinceEpoch(), old.toSecsSinceEpoch())
        << "the same icon is not written again";
}
#else
TEST_F(AppTest, RegistersTheDocumentTypeWithTheDesktop) {
    const QString mime = ReadText(DataHome() + "/mime/packages/application-x-tyx.xml");
    EXPECT_TRUE(mime.contains("type=\"application/x-tyx\"")) << mime.toStdString();
    EXPECT_TRUE(mime.contains("<comment>TYX Files</comment>"));
    EXPECT_TRUE(mime.contains("pattern=\"*.tyx\""));
    EXPECT_TRUE(mime.contains("<icon name=\"application-x-tyx\"/>"));

    const QString entry = ReadText(DataHome() + "/applications/tyx.desktop");
    // The quote before --open closes the quoted program path, and %F lets the desktop pass several
    // files at once.
    EXPECT_TRUE(entry.contains("\" --open %F\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("MimeType=application/x-tyx;"));
    EXPECT_TRUE(entry.contains("X-FileTypeId=TYX.Document\n")) << "the type id is written";

    const QImage docIcon(DataHome() + "/icons/hicolor/32x32/mimetypes/application-x-tyx.png");
    const QImage appIcon(DataHome() + "/icons/hicolor/32x32/apps/tyx.png");
    // A missing or unreadable image has size 0 by 0, so the size checks cover that too.
    EXPECT_EQ(docIcon.size(), QSize(32, 32));
    EXPECT_EQ(appIcon.size(), QSize(32, 32));
    // Catches one picture written under both names.
    EXPECT_NE(docIcon, appIcon);
}

// The databases are refreshed only when the registration changed, by
// processes of their own that start-up does not wait for.
TEST_F(AppTest, DatabaseRefreshRunsDetachedAndOnlyOnChange) {
    const QString tools = QString::fromStdString(m_dir->file("tools")),
                  log = QString::fromStdString(m_dir->file("tools.log")),
                  release = QString::fromStdString(m_dir->file("release"));
    ASSERT_TRUE(QDir().mkpath(tools));
    // Puts scripts in place of both database tools. Each logs "start", waits for the release file
    // and then logs "end". The wait is limited to 200 rounds of 0.05 seconds, about 10 seconds, so
    // a failed test leaves no process waiting forever.
    for (const char* tool : {"update-mime-database", "update-desktop-database"}) {
        QFile script(tools + "/" + tool);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            QString("#!/bin/sh\necho start >> '%1'\nn=0\n"
                    "while [ ! -e '%2' ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done\n"
                    "echo end >> '%1'\n")
                .arg(log, release)
                .toUtf8());
        // Closed before it is run, since Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // With both directories gone the next start finds its registration missing and has to write it
    // again, which is the change that calls for a refresh.
    QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/mime").removeRecursively();
    QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/applications").removeRecursively();
    const QByteArray path = qgetenv("PATH");
    // Put in front, so the scripts are found first while ordinary programs such as sleep can still
    // be found.
    qputenv("PATH", tools.toUtf8() + ":" + path);
    // Counts a word in the shared log; a log that does not exist yet counts as 0.
    auto lines = [&log](const char* word) {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count(word)) : 0;
    };
    Stop();
    Start(); // registers afresh
    EXPECT_TRUE(WaitFor([&] { return lines("start") == 2; }));
    // The release file does not exist yet, so a start-up that waited for the scripts would return
    // only after they had given up and logged "end".
    EXPECT_EQ(lines("end"), 0) << "start-up waited for the tools";
    // Creating the empty file is the signal that lets both scripts finish.
    QFile(release).open(QIODevice::WriteOnly);
    EXPECT_TRUE(WaitFor([&] { return lines("end") == 2; }));

    Stop();
    Start(); // nothing changed
    // Gives a script started by mistake time to write to the log; the old PATH comes back only
    // after that.
    QTest::qWait(300);
    qputenv("PATH", path);
    EXPECT_EQ(lines("start"), 2);
}
#endif

// `tyx --open FILE...` started by the desktop hands its files to the
// program that runs already, and ends.
TEST_F(AppTest, OpensTheFilesALaterStartHandsOver) {
    const std::string first = Pack(Sprite{}, "first.tyx");
    const std::string second = Pack(Sprite{1, 1, 20, 20}, "second.tyx");
    QProcess later;
    later.start(TYX_PROGRAM,
                {"--open", QString::fromStdString(first), QString::fromStdString(second)});
    ASSERT_TRUE(later.waitForStarted());
    // This program answers while the later one runs; a later start that did
    // not find it would keep running, so it is ended after a generous while.
    for (int spin = 0; spin < 3000 && later.state() != QProcess::NotRunning; ++spin)
        QTest::qWait(20);
    // Up to 3000 waits of 20 ms, about a minute, have passed by now. They were made with qWait
    // because it keeps handling events, which this program must do to answer the other process.
    if (later.state() != QProcess::NotRunning) {
        later.kill();
        later.waitForFinished();
        FAIL() << "the later start did not hand its files over";
    }
    EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later.exitCode(), 0);
    // The other process may end before its files are open here, so the windows get a wait of their
    // own.
    for (int spin = 0; spin < 3000 && WindowCount() < 2; ++spin)
        QTest::qWait(20);
    ASSERT_EQ(WindowCount(), 2);
    // Files open in the order given, so the last one is active and heads the recent list.
    EXPECT_EQ(ActiveDoc()->GetPathName(), second);
    EXPECT_EQ(m_app->GetRecentFiles().front(), second);
}

// File Open asks for the file with the document type's filter and opens it.
TEST_F(AppTest, FileOpenAsksForTheFileAndOpensIt) {
    const std::string path = Pack(Sprite{}, "asked.tyx");
    // The cancelled round comes first, while no window is open, so its count of 0 shows that
    // cancelling opens nothing.
    for (bool accept : {false, true}) {
        QStringList filters;
        WhenModalShows([&](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            filters = files->nameFilters();
            files->selectFile(QString::fromStdString(path));
            // QFileDialog makes accept protected, while QDialog's is public; the call through the
            // base still reaches the override.
            accept ? static_cast<QDialog*>(files)->accept() : files->reject();
        });
        m_frame->FindCommand(ID_FILE_OPEN)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(filters.value(0), "TYX Files (*.tyx)");
        EXPECT_EQ(WindowCount(), accept ? 1 : 0);
    }
    EXPECT_EQ(ActiveDoc()->GetPathName(), path);
}

// A name outside ASCII opens through every way a file comes in: File Open,
// the recent-file list, the shell's open request and a drop.
TEST_F(AppTest, ANameOutsideAsciiOpensThroughEveryEntry) {
    // The name mixes characters that take two and three bytes in UTF-8.
    const std::string path = Pack(Sprite{}, "\u00e9t\u00e9 \u2014 \u5929.tyx");
    const QString qtPath = QStringFromUtf8Path(path);
    // The order matters: "recent files" opens the first entry of the list, which is this path only
    // because "File Open" ran before it.
    const std::vector<std::pair<const char*, std::function<void()>>> entries = {
        {"File Open",
         [&] {
             WhenModalShows([&](QWidget* dialog) {
                 auto* files = qobject_cast<QFileDialog*>(dialog);
                 ASSERT_NE(files, nullptr);
                 files->selectFile(qtPath);
                 static_cast<QDialog*>(files)->accept();
             });
             m_frame->FindCommand(ID_FILE_OPEN)->trigger();
         }},
        {"recent files", [&] { m_frame->OnCommand(ID_FILE_MRU_FILE1); }},
        {"shell open",
         [&] {
             ASSERT_TRUE(
                 SendFromAnotherStart(QStringFromUtf8Path(m_app->GetShellServerName()), {qtPath}));
         }},
        {"drop",
         [&] {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(qtPath)});
             QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(m_frame, &enter);
             QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                             Qt::NoModifier);
             QApplication::sendEvent(m_frame, &drop);
         }},
    };
    for (const auto& [name, open] : entries) {
        SCOPED_TRACE(name);
        // Each way starts without a window, so the single window counted afterwards must come from
        // that way.
        m_app->CloseAllDocuments(false);
        QApplication::processEvents();
        ASSERT_EQ(WindowCount(), 0);
        open();
        // A request through the shell may be answered later than the call that sent it, so the
        // window is waited for.
        ASSERT_TRUE(WaitFor([&] { return WindowCount() == 1; }));
        EXPECT_EQ(ActiveDoc()->GetPathName().str(), path);
        EXPECT_EQ(m_app->GetRecentFiles().front().str(), path);
    }
}

TEST_F(AppTest, RecentFilesSurviveARestartFourAtMost) {
    std::vector<std::string> paths;
    // Five files go into a list of four: the newest comes first, so recent4 leads and recent0
    // drops out.
    for (int i = 0; i < 5; ++i) {
        paths.push_back(Pack(Sprite{1, 1, 16, 16}, "recent" + std::to_string(i) + ".tyx"));
        ASSERT_NE(Open(paths.back()), nullptr);
    }
    Stop();
    Start();
    const std::vector<CString> expected = {paths[4], paths[3], paths[2], paths[1]};
    EXPECT_EQ(m_app->GetRecentFiles(), expected);
    EXPECT_EQ(StoredSettings("kavri", "TYX")->value("1.0/tyx/Recent File List/File1"),
              QString::fromStdString(paths[4]));

    // The File menu lists them; choosing one opens it.
    QMenu* file = m_frame->GetMenuBar()->actions().front()->menu();
    ASSERT_NE(file, nullptr);
    // The recent files are expected once the menu is about to show; sending the signal by hand
    // spares the test from opening it.
    Q_EMIT file->aboutToShow();
    QAction* firstEntry = nullptr;
    QStringList entries;
    // Recent files are told from the fixed entries by a digit after the '&', as in "&1 path"
    // against "&New".
    for (QAction* action : file->actions())
        if (action->text().startsWith('&') && action->text().at(1).isDigit()) {
            entries << action->text();
            if (!firstEntry)
                firstEntry = action;
        }
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries.front(), "&1 " + QString::fromStdString(paths[4]));
    firstEntry->trigger();
    QApplication::processEvents();
    ASSERT_EQ(WindowCount(), 1);
    EXPECT_EQ(ActiveDoc()->GetPathName(), paths[4]);
}

// Exit chosen with the mouse ends the main frame once the menu has finished
// with the click; ending it inside the click deleted the menu under Qt's own
// mouse handler (a use-after-free that corrupted the heap at exit).
TEST_F(AppTest, ExitFromTheFileMenuEndsTheFrameAfterTheClick) {
    ASSERT_NE(Open(Pack(Sprite{}, "exit.tyx")), nullptr);
    QMenu* file = m_frame->GetMenuBar()->actions().front()->menu();
    ASSERT_NE(file, nullptr);
    // The menu is really shown, so that the click passes through Qt's own mouse handling;
    // triggering the action would bypass it.
    file->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    QAction* exit = nullptr;
    for (QAction* action : file->actions())
        if (action->text() == "E&xit")
            exit = action;
    ASSERT_NE(exit, nullptr);
    // A QPointer turns null when its object is deleted, so the test can ask about the frame and
    // the menu without touching freed memory.
    const QPointer<QWidget> frameWidget = m_frame;
    const QPointer<QMenu> menu = file;

    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(exit).center());
    EXPECT_FALSE(frameWidget.isNull()) << "the frame ended inside the menu's click";
    EXPECT_FALSE(menu.isNull());

    QApplication::processEvents();
    // processEvents does not carry out deferred deletions at this level, so they are sent
    // explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frameWidget.isNull());
    EXPECT_TRUE(m_app->m_pMainWnd.isNull());
    // The frame is gone, so the fixture must not keep a pointer to it.
    m_frame = nullptr;
}

// File New runs the Create dialog, handled by the main frame without a
// document window and by the application through an active one; it never
// adds a document window.
TEST_F(AppTest, FileNewRunsTheCreateDialogFromEitherRoute) {
    for (bool withDocument : {false, true}) {
        SCOPED_TRACE(withDocument ? "document window active" : "no document window");
        if (withDocument) {
            ASSERT_NE(Open(Pack(Sprite{}, "new.tyx")), nullptr);
        }
        CommandStatus state;
        CommandTarget* target = RouteCommand(m_frame->CommandRoute(), ID_FILE_NEW, &state);
        // The casts bring both handlers to their common base, which the conditional expression
        // needs.
        EXPECT_EQ(target, withDocument ? static_cast<CommandTarget*>(m_app.get())
                                       : static_cast<CommandTarget*>(m_frame));
        EXPECT_TRUE(state.m_bEnabled);
        const int windows = WindowCount();
        QString title;
        // Escape closes the dialog and lets the trigger below return; the title is copied out
        // first because the dialog cannot be asked afterwards.
        WhenModalShows([&title](QWidget* dialog) {
            title = dialog->windowTitle();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        m_frame->FindCommand(ID_FILE_NEW)->trigger();
        EXPECT_EQ(title, "Create TYX");
        EXPECT_EQ(WindowCount(), windows);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

enum class CloseBy { OkButton, Enter, Escape };

class AboutTest : public AppTest, public ::testing::WithParamInterface<CloseBy> {};

TEST_P(AboutTest, ShowsTheVersionAndCloses) {
    QString title, text;
    bool hasIcon = false;
    const CloseBy how = GetParam();
    WhenModalShows([&](QWidget* dialog) {
        title = dialog->windowTitle();
        // The dialog's labels hold either text or a picture, so the text is taken from a label
        // that is not empty and the icon may be in any of them.
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                text = label->text();
            hasIcon = hasIcon || !label->pixmap().isNull();
        }
        // Everything needed has been copied by now, since each of the three ways ends the dialog.
        if (how == CloseBy::OkButton)
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        else
            QTest::keyClick(dialog, how == CloseBy::Enter ? Qt::Key_Return : Qt::Key_Escape);
    });
    m_frame->FindCommand(ID_APP_ABOUT)->trigger();
    EXPECT_EQ(title, "About tyx");
    EXPECT_EQ(text, "tyx Version 1.0");
    EXPECT_TRUE(hasIcon);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    const VersionBlock& version = TyxVersionBlock();
    // The fixed text above states what the user sees, and this ties it to the version block, so
    // changing the version in one place alone fails.
    EXPECT_EQ(
        text,
        QString("tyx Version %1.%2").arg(version.productVersion[0]).arg(version.productVersion[1]));
    // The application version has all four parts, while the dialog shows only the first two.
    EXPECT_EQ(QCoreApplication::applicationVersion(), "1.0.0.1");
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutTest,
                         ::testing::Values(CloseBy::OkButton, CloseBy::Enter, CloseBy::Escape));

} // namespace
} // namespace apptest
