#include "LocaleFixture.h"

#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "forms/QtDialogs.h"
#include "core/SchemaProbes.h"
#include "forms/frmErrorShow.h"
#include "forms/frmMsg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>

using namespace kovira;
using namespace kovira::test;

TEST(ShowError, NamesTheScreenAndTheProcedure)
{
    for (const QString language : {"English", "Gujarati"}) {
        auto ts = localeSession(language);
        EXPECT_EQ(ShowError(ts->session, 19, "frmSaveTran", "Store", "Column Cr_Amt cannot be null"), 1);
        EXPECT_EQ(ShowError(ts->session, 5, "frmNoSuchScreen", "View", "Division by zero"), 1);
        ASSERT_EQ(ts->dialogs.errors.size(), 2);
        const ErrorReport& first = ts->dialogs.errors[0];
        EXPECT_EQ(first.screen, language == "English" ? QString("Saving Transaction")
                                                      : guj("\xc9\xe3\xc5\xe0 \xdc\xd3\xc8\xd7"));
        EXPECT_EQ(first.procedure, "Store");
        EXPECT_EQ(first.description, "Column Cr_Amt cannot be null");
        EXPECT_EQ(first.number, 19);
        EXPECT_EQ(ts->dialogs.errors[1].screen, "Unknown");
    }
}

class GuardTest : public EngineTest {};

TEST_P(GuardTest, FailureStopsTheCommandAndLeavesTheDataAsItWas)
{
    Database& db = ts->db();
    db.exec("CREATE TABLE Voucher (Rec_No INTEGER PRIMARY KEY, Amount " + db.doubleType() + " NOT NULL)");
    db.exec("INSERT INTO Voucher (Rec_No, Amount) VALUES (1, 100)");
    // Error trapping switched off in the settings: failures are reported all the same.
    ts->session.ErrTrapping = "";

    bool reachedEnd = false;
    const bool done = guarded(ts->session, "frmVoucher", "Store", [&] {
        Transaction t(db);
        db.exec("INSERT INTO Voucher (Rec_No, Amount) VALUES (?, ?)", {2, 250.0});
        db.exec("INSERT INTO Voucher (Rec_No, Amount) VALUES (?, ?)", {1, 250.0});  // taken
        reachedEnd = true;
        t.commit();
    });

    EXPECT_FALSE(done);
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Voucher").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT Amount FROM Voucher WHERE Rec_No = 1").toDouble(), 100.0);
    EXPECT_EQ(db.transactionDepth(), 0);
    ASSERT_EQ(ts->dialogs.errors.size(), 1);
    EXPECT_EQ(ts->dialogs.errors[0].screen, "Unknown");
    EXPECT_EQ(ts->dialogs.errors[0].procedure, "Store");
    EXPECT_FALSE(ts->dialogs.errors[0].description.isEmpty());

    // The next command runs on a clean connection.
    EXPECT_TRUE(guarded(ts->session, "frmVoucher", "Store", [&] {
        Transaction t(db);
        db.exec("INSERT INTO Voucher (Rec_No, Amount) VALUES (?, ?)", {2, 250.0});
        t.commit();
    }));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Voucher").toInt(), 2);

    // A refusal has said why already: no error display.
    EXPECT_FALSE(guarded(ts->session, "frmVoucher", "Store", [] { throw Refused("day not open"); }));
    EXPECT_FALSE(guarded(ts->session, "frmVoucher", "Print", [] { throw std::runtime_error("no printer"); }));
    ASSERT_EQ(ts->dialogs.errors.size(), 2);
    EXPECT_EQ(ts->dialogs.errors[1].description, "no printer");
}

TEST_P(GuardTest, CatalogueProbes)
{
    Database& db = ts->db();
    db.exec("CREATE TABLE WorkRows (AcNo VARCHAR(6), Balance " + db.doubleType() + ")");
    db.exec("CREATE VIEW vwWorkRows AS SELECT AcNo FROM WorkRows");
    db.exec("CREATE INDEX ixWorkRowsAcNo ON WorkRows (AcNo)");

    EXPECT_TRUE(ColumnExists(db, "WorkRows", "Balance"));
    EXPECT_TRUE(ColumnExists(db, "workrows", "BALANCE"));
    EXPECT_FALSE(ColumnExists(db, "WorkRows", "Closed"));
    EXPECT_FALSE(ColumnExists(db, "NoSuchTable", "AcNo"));

    for (const char* name : {"WorkRows", "vwWorkRows", "ixWorkRowsAcNo", "VWWORKROWS"})
        EXPECT_TRUE(ObjectExists(db, name)) << name;
    EXPECT_FALSE(ObjectExists(db, "NoSuchThing"));
    EXPECT_FALSE(ObjectExists(db, "WorkRows'; DROP TABLE WorkRows; --"));
    EXPECT_TRUE(ObjectExists(db, "WorkRows"));

    QSqlQuery never;
    CloseRecordset(never);
    QSqlQuery rows = db.query("SELECT AcNo FROM WorkRows");
    CloseRecordset(rows);
    EXPECT_FALSE(rows.isActive());
    CloseRecordset(rows);
}

KOVIRA_INSTANTIATE_ENGINES(GuardTest);

namespace {

// Presses a button of the modal dialog that the next exec() opens.
template <class Dialog>
void pressWhenShown(const char* button, Dialog** seen = nullptr)
{
    QTimer::singleShot(0, [button, seen] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (seen)
            *seen = dialog;
        dialog->template findChild<QPushButton*>(button)->click();
    });
}

} // namespace

TEST(QtDialogs, NumberedMessagesAndErrorsUseTheirOwnDialogs)
{
    QtDialogs dialogs;
    MessageRequest request;
    request.number = 13;
    request.text = "Do you want to delete this record?";
    request.buttons = MessageButtons::YesNo;
    pressWhenShown<frmMsg>("cmdCancel");
    EXPECT_EQ(dialogs.message(request), Answer::No);
    pressWhenShown<frmMsg>("cmdOk");
    EXPECT_EQ(dialogs.message(request), Answer::Yes);

    ErrorReport report{19, "Saving Transaction", "Store", "Column Cr_Amt cannot be null", {}};
    QString form, procedure, number;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmErrorShow*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        form = dialog->findChild<QLabel*>("lblForm")->text();
        procedure = dialog->findChild<QLabel*>("lblProcedure")->text();
        auto* errNo = dialog->findChild<QLabel*>("lblErrNo");
        number = errNo->text();
        EXPECT_GE(errNo->y(), dialog->height());  // written, not shown
        EXPECT_EQ(dialog->windowTitle(), "Error Handler");
        dialog->findChild<QPushButton*>("cmdExit")->click();
    });
    dialogs.error(report);
    EXPECT_EQ(form, "Saving Transaction");
    EXPECT_EQ(procedure, "Store");
    EXPECT_EQ(number, "19");
}

// A long description shows whole: its box grows to hold every line, with the
// button below it.
TEST(QtDialogs, TheErrorDisplayShowsALongDescriptionWhole)
{
    QtDialogs dialogs;
    const QString longText = QStringLiteral("The connection to the database server was lost, so the command stopped "
                                            "and nothing of it was saved; the entry is kept on screen. What the server "
                                            "said: FATAL:  terminating connection due to administrator command (57P01) "
                                            "server closed the connection unexpectedly. This probably means the server "
                                            "terminated abnormally before or while processing the request.");
    ErrorReport report{0, "Saving Transaction", "Update", longText, {}};
    bool whole = false;
    bool below = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmErrorShow*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* description = dialog->findChild<QLabel*>("lblDescription");
        auto* exit = dialog->findChild<QPushButton*>("cmdExit");
        whole = description->height() >= description->heightForWidth(description->width());
        below = exit->y() >= description->geometry().bottom() && exit->geometry().bottom() <= dialog->height();
        exit->click();
    });
    dialogs.error(report);
    EXPECT_TRUE(whole);
    EXPECT_TRUE(below);
}

// While a command runs the wait cursor shows, and what was clicked or typed
// while a long one ran (a save waiting for another desk) is dropped at its
// end, not applied afterwards; a short command drops nothing.
TEST(QtDialogs, InputGivenWhileALongCommandRanIsDropped)
{
    QtDialogs dialogs;
    QPushButton previous(QStringLiteral("Previous"));
    previous.show();
    int clicks = 0;
    QObject::connect(&previous, &QPushButton::clicked, [&] { ++clicks; });
    const auto clickIt = [&] {
        const QPointF at(previous.rect().center());
        QCoreApplication::postEvent(&previous, new QMouseEvent(QEvent::MouseButtonPress, at, previous.mapToGlobal(at),
                                                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&previous, new QMouseEvent(QEvent::MouseButtonRelease, at, previous.mapToGlobal(at),
                                                               Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    };
    for (const bool waits : {true, false}) {
        clicks = 0;
        dialogs.commandStarts();
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        clickIt();
        if (waits)
            QThread::msleep(500);
        dialogs.commandEnds();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(clicks, waits ? 0 : 1) << (waits ? "a long command" : "a short command");
    }
}

// A message box shows every line of its text (a numbered message and what
// follows it) and its whole title, short as the text may be.
TEST(QtDialogs, AMessageShowsEveryLineAndItsWholeTitle)
{
    QtDialogs dialogs;
    MessageRequest request;
    request.title = "Pledged Account Information";
    request.text = "Account head not found.\nCash/Bank is empty: type a head of the chart, or choose one (Page Down).";
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int title = QFontMetrics(bold).horizontalAdvance(request.title);
    for (const int number : {19, 0}) {
        SCOPED_TRACE(number);
        request.number = number;
        int width = 0;
        QStringList lines;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            width = dialog->width();
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                if (label->text() == request.text) {
                    // The label holds both lines in full.
                    const QSize needed = label->fontMetrics().boundingRect(QRect(), Qt::AlignLeft, request.text).size();
                    if (label->width() >= needed.width() && label->height() >= needed.height())
                        lines = request.text.split('\n');
                }
            dialog->findChildren<QPushButton*>().first()->click();
        });
        dialogs.message(request);
        // (Qt's own box wraps and shows its text whole.)
        if (number > 0)
            EXPECT_EQ(lines.size(), 2) << "a line of the text is cut off";
        EXPECT_GT(width, title + 60) << "the title is cut";

        request.text = "Saved.";
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            width = dialog->width();
            dialog->findChildren<QPushButton*>().first()->click();
        });
        dialogs.message(request);
        EXPECT_GT(width, title + 60) << "the title of a short message is cut";
        request.text = "Account head not found.\nCash/Bank is empty: type a head of the chart, or choose one (Page Down).";
    }
}
