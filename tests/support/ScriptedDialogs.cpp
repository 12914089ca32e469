#include "support/ScriptedDialogs.h"

#include "forms/Lookup.h"
#include "forms/QtScreenHost.h"
#include "support/ScreenLayout.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace kovira::test {

namespace {

} // namespace

// A box of its own window takes the focus from the field that has it, as the
// box opens, and gives it back as it closes. A box that the focus coming and
// going shows in its turn would come back for ever on a desk: it is kept,
// and its focus left alone.
void ScriptedDialogs::boxTakesFocus(const QString& words)
{
    if (m_boxShowing) {
        boxesWithinBoxes << words;
        return;
    }
    if (QWidget* field = QApplication::focusWidget()) {
        m_boxShowing = true;
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(field, &out);
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(field, &back);
        m_boxShowing = false;
    }
}

Answer ScriptedDialogs::message(const MessageRequest& request)
{
    messages.append(request);
    if (realBoxes) {
        const Answer answer = scriptedAnswer(request);
        answerRealBox(request, answer);
        return answer;
    }
    if (boxesTakeFocus)
        boxTakesFocus(request.text);
    return scriptedAnswer(request);
}

void ScriptedDialogs::answerRealBox(const MessageRequest& request, Answer answer)
{
    QPointer<QWidget> window = QApplication::activeWindow();
    QMessageBox box(window);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    QList<std::pair<QPushButton*, Answer>> buttons;
    const auto add = [&](const char* caption, QMessageBox::ButtonRole role, Answer a) {
        buttons.append({box.addButton(QString::fromLatin1(caption), role), a});
    };
    switch (request.buttons) {
    case MessageButtons::Ok: add("OK", QMessageBox::AcceptRole, Answer::Ok); break;
    case MessageButtons::OkCancel:
        add("OK", QMessageBox::AcceptRole, Answer::Ok);
        add("Cancel", QMessageBox::RejectRole, Answer::Cancel);
        break;
    case MessageButtons::YesNo:
        add("&Yes", QMessageBox::YesRole, Answer::Yes);
        add("&No", QMessageBox::NoRole, Answer::No);
        break;
    case MessageButtons::YesNoCancel:
        add("&Yes", QMessageBox::YesRole, Answer::Yes);
        add("&No", QMessageBox::NoRole, Answer::No);
        add("Cancel", QMessageBox::RejectRole, Answer::Cancel);
        break;
    }
    QPushButton* first = buttons.first().first;
    QPushButton* chosen = first;
    for (const auto& [button, a] : buttons)
        if (a == answer)
            chosen = button;
    box.setDefaultButton(first);
    const bool byEnter = chosen == first && !clickBoxes;
    QTimer clerk;
    int waited = 0;
    QObject::connect(&clerk, &QTimer::timeout, &box, [&] {
        // A box shown within this one's loop is answered first.
        if (QApplication::activeModalWidget() != &box) {
            if (++waited > 20000) {
                ADD_FAILURE() << "a box was never on top: " << request.text.toStdString();
                box.reject();
            }
            return;
        }
        clerk.stop();
        if (!byEnter) {
            QTest::mouseClick(chosen, Qt::LeftButton);
            return;
        }
        QWidget* at = box.focusWidget() ? box.focusWidget() : static_cast<QWidget*>(&box);
        QTest::keyPress(at, Qt::Key_Return);
        // The release comes a moment later, once the box's loop has ended,
        // to whatever has the focus then.
        QTimer::singleShot(10, qApp, [] {
            if (QWidget* focus = QApplication::focusWidget())
                QTest::keyRelease(focus, Qt::Key_Return);
        });
    });
    clerk.start(1);
    box.exec();
    // The window under the box is active again, as the desk's window
    // manager makes it, its field given the focus back.
    if (window && window->isVisible() && QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
}

Answer ScriptedDialogs::scriptedAnswer(const MessageRequest& request)
{
    if (!answers.isEmpty())
        return answers.dequeue();
    if (answerAsEnter)
        return request.buttons == MessageButtons::Ok || request.buttons == MessageButtons::OkCancel ? Answer::Ok
                                                                                                    : Answer::Yes;
    switch (request.buttons) {
    case MessageButtons::Ok: return Answer::Ok;
    case MessageButtons::OkCancel: return Answer::Cancel;
    case MessageButtons::YesNo: return Answer::No;
    case MessageButtons::YesNoCancel: return Answer::Cancel;
    }
    return Answer::Cancel;
}

void ScriptedDialogs::error(const ErrorReport& report)
{
    errors.append(report);
    if (realBoxes) {
        MessageRequest shown;
        shown.title = report.title.isEmpty() ? report.screen : report.title;
        shown.text = report.description;
        answerRealBox(shown, Answer::Ok);
        return;
    }
    if (boxesTakeFocus)
        boxTakesFocus(report.description);
}

QString ScriptedDialogs::input(const InputRequest& request)
{
    inputRequests.append(request);
    return inputs.isEmpty() ? QString() : inputs.dequeue();
}

QString ScriptedDialogs::chooseFile(const FileRequest& request)
{
    fileRequests.append(request);
    return files.isEmpty() ? QString() : files.dequeue();
}

Answer ScriptedDialogs::lookup(const LookupRequest& request)
{
    LookupTable* rows = request.rows;
    ShownLookup shown;
    shown.request = request;
    shown.request.rows = nullptr;
    shown.fields = rows->fieldNames();
    shown.rowCount = rows->rowCount();
    shown.sortField = rows->sortColumn() >= 0 ? rows->field(rows->sortColumn()).name : QString();
    shown.descending = rows->descending();
    lookupRequests.append(shown);
    if (lookups.isEmpty())
        return Answer::Cancel;
    const LookupScript script = lookups.dequeue();
    const int column = script.field.isEmpty() ? rows->sortColumn() : rows->fieldIndex(script.field);
    const bool descending = script.descending.value_or(rows->descending());
    if (column != rows->sortColumn() || descending != rows->descending())
        rows->sortBy(column, descending);
    if (!script.typed.isEmpty())
        rows->search(column, script.typed);
    return script.button;
}

Answer ScriptedDialogs::pledgeWarning(const PledgeWarningRequest& request)
{
    pledgeWarnings.append(request);
    return pledgeAnswers.isEmpty() ? Answer::Cancel : pledgeAnswers.dequeue();
}

void ScriptedDialogs::previewReport(const ReportDocument& document)
{
    previews.append(document);
}

void ScriptedDialogs::printReport(const ReportDocument& document)
{
    if (beforePrint)
        beforePrint(document);
    printed.append(document);
}

QStringList ScriptedDialogs::printerNames()
{
    return printers;
}

QString ScriptedDialogs::defaultPrinterName()
{
    return defaultPrinter;
}

void ScriptedDialogs::showModal(QWidget* screen)
{
    modalScreens.append(screen ? screen->objectName() : QString());
    if (!screen)
        return;
    // Shown as the program shows a modal screen: in a window that fits the
    // display, answering the keys every screen answers.
    readyScreenKeys(screen);
    fitWindowToDisplay(screen);
    screen->show();
    // Whole on the smallest display of a desk, its buttons within reach,
    // and every control in sight without scrolling inside its window: the
    // display is the least the program is laid out for.
    for (const QString& fault : windowFitFaults(screen, smallestDisplay()))
        ADD_FAILURE() << fault.toStdString();
    if (screen->property("kovira_scrolls").toBool())
        ADD_FAILURE() << screen->objectName().toStdString()
                      << " scrolls inside its window on the least display: its controls need more than "
                      << smallestDisplay().width() << "x" << smallestDisplay().height();
    if (!modals.isEmpty())
        modals.dequeue()(screen);
    // The modal screen has closed when the call returns.
    if (screen->isVisible())
        screen->close();
}

QStringList ScriptedDialogs::said() const
{
    QStringList words;
    for (const MessageRequest& m : messages)
        words << m.text;
    for (const ErrorReport& e : errors)
        words << e.description;
    return words;
}

void ScriptedDialogs::clear()
{
    answers.clear();
    inputs.clear();
    files.clear();
    modals.clear();
    modalScreens.clear();
    messages.clear();
    errors.clear();
    inputRequests.clear();
    fileRequests.clear();
    lookups.clear();
    pledgeAnswers.clear();
    lookupRequests.clear();
    pledgeWarnings.clear();
    previews.clear();
    printed.clear();
    boxesWithinBoxes.clear();
    beforePrint = nullptr;
}

} // namespace kovira::test
