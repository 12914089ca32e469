// Every window the program's dialogs open (the questions, the messages, the
// error display, the input box, the lookup, the pledge warning, the report
// preview) shows whole on the smallest display of a desk with its buttons
// in reach, filled as a long day fills them.

#include "forms/Lookup.h"
#include "forms/QtDialogs.h"
#include "ledger/PledgeWarning.h"
#include "printing/runtime/ReportDocument.h"
#include "support/ScreenLayout.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace kovira;
using namespace kovira::test;

namespace {

// Checks each window of its own that shows while `run` runs, once it has
// taken its size, and closes it as its user would with Esc.
QStringList faultsOfWindowsShownBy(const std::function<void()>& run)
{
    struct Watch : QObject {
        QStringList faults;
        int shown = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* w = qobject_cast<QWidget*>(watched);
            if (event->type() == QEvent::Show && w && w->isWindow() && !(w->windowType() == Qt::Popup)
                && !(w->windowType() == Qt::ToolTip)) {
                ++shown;
                QPointer<QWidget> window(w);
                QTimer::singleShot(0, this, [this, window] {
                    if (!window)
                        return;
                    for (const QString& f : windowFitFaults(window, smallestDisplay()))
                        faults << f;
                    if (auto* d = qobject_cast<QDialog*>(window.data()))
                        d->reject();
                    else
                        window->close();
                });
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    run();
    qApp->removeEventFilter(&watch);
    if (watch.shown == 0)
        watch.faults << QStringLiteral("no window showed");
    return watch.faults;
}

QString longLine(const QString& words, int times)
{
    QStringList all;
    for (int i = 0; i < times; ++i)
        all << words;
    return all.join(QLatin1Char(' '));
}

} // namespace

TEST(QtDialogsFit, EveryWindowFitsTheSmallestDisplay)
{
    QWidget main;
    main.resize(1024, 720);
    main.show();
    QtDialogs dialogs(&main);
    const QString text = longLine(QStringLiteral("The account 000123 of Ramesh Patel has a balance of 1,23,456.78."), 12);

    LookupTable rows({{QStringLiteral("AcNo")}, {QStringLiteral("Name")}, {QStringLiteral("Address")}}, [] {
        QList<QVariantList> r;
        for (int i = 0; i < 500; ++i)
            r.append({QString::number(100000 + i), QStringLiteral("Member number %1").arg(i),
                      QStringLiteral("Near the temple, Main Road, Anand")});
        return r;
    }());
    PledgeWarningRequest pledge;
    pledge.heading = QStringLiteral("The Sardar Patel Co-operative Credit Society Limited, Anand");
    pledge.accountLine = QStringLiteral("Pledged Detail for A/c No 000123 (Daily Deposit)");
    for (int i = 0; i < 40; ++i)
        pledge.loans.append(PledgeLoanLine{});
    ReportDocument document;
    document.title = QStringLiteral("Day Book");
    document.pages.append(ReportPage{});

    const struct {
        const char* what;
        std::function<void()> open;
    } windows[] = {
        {"a question", [&] { dialogs.message({.title = "Deposit Closing", .text = text, .buttons = MessageButtons::YesNoCancel}); }},
        {"a numbered message", [&] { dialogs.message({.title = "Loan", .text = text, .buttons = MessageButtons::YesNo, .number = 19}); }},
        {"the error display", [&] { dialogs.error({.number = 3021, .screen = "Daily Deposit Closing", .procedure = "Update", .description = text}); }},
        {"the input box", [&] { dialogs.input({.title = "Year", .prompt = text}); }},
        {"the lookup", [&] { dialogs.lookup({.table = "MMMember", .field = "Name", .returnField = "AcNo", .rows = &rows}); }},
        {"the pledge warning", [&] { dialogs.pledgeWarning(pledge); }},
        {"the report preview", [&] { dialogs.previewReport(document); }},
    };
    for (const auto& w : windows)
        for (const QString& f : faultsOfWindowsShownBy(w.open))
            ADD_FAILURE() << w.what << ": " << f.toStdString();
}
