#include "support/ScriptedDialogs.h"

#include "forms/Lookup.h"
#include "forms/QtScreenHost.h"
#include "support/ScreenLayout.h"

#include <QApplication>
#include <QFocusEvent>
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
    if (boxesTakeFocus)
        boxTakesFocus(request.text);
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
