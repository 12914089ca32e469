#include "forms/QtDialogs.h"

#include "forms/frmErrorShow.h"
#include "forms/frmMsg.h"
#include "forms/QtFormControls.h"
#include "forms/frmSearch.h"
#include "forms/QtScreenHost.h"
#include "ledger/frmShowPledgeAcs.h"
#include "printing/runtime/QtReportPreview.h"
#include "printing/runtime/QtReportPrinter.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>

namespace kovira {

namespace {

QMessageBox::Icon toIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Eats the clicks, keys and wheel turns given to any window while it is
// installed.
class InputDropper : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchEnd:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

// A command that ran longer than this could take no input meanwhile.
constexpr qint64 kLongCommandMs = 400;

// Ends a modal loop when the screen it watches is hidden or closed.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* screen, QEventLoop* loop) : m_loop(loop) { screen->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            m_loop->quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop* m_loop;
};

} // namespace

Answer QtDialogs::message(const MessageRequest& request)
{
    const ModalPause pause(*this);
    if (request.number > 0 && request.buttons != MessageButtons::YesNoCancel) {
        frmMsg dialog(m_parent);
        dialog.Getmsg(request);
        dialog.exec();
        return dialog.answerFor(request);
    }
    QMessageBox box(m_parent);
    box.setWindowTitle(request.title.isEmpty() ? QApplication::applicationName() : request.title);
    box.setText(request.text);
    box.setIcon(toIcon(request.icon));
    if (request.hasFont)
        box.setFont(request.font);

    struct Choice { QMessageBox::ButtonRole role; Answer answer; QString standard; };
    QList<Choice> choices;
    switch (request.buttons) {
    case MessageButtons::Ok: choices = {{QMessageBox::AcceptRole, Answer::Ok, "OK"}}; break;
    case MessageButtons::OkCancel:
        choices = {{QMessageBox::AcceptRole, Answer::Ok, "OK"}, {QMessageBox::RejectRole, Answer::Cancel, "Cancel"}};
        break;
    case MessageButtons::YesNo:
        choices = {{QMessageBox::YesRole, Answer::Yes, "&Yes"}, {QMessageBox::NoRole, Answer::No, "&No"}};
        break;
    case MessageButtons::YesNoCancel:
        choices = {{QMessageBox::YesRole, Answer::Yes, "&Yes"},
                   {QMessageBox::NoRole, Answer::No, "&No"},
                   {QMessageBox::RejectRole, Answer::Cancel, "Cancel"}};
        break;
    }
    QList<QPushButton*> buttons;
    for (int i = 0; i < choices.size(); ++i) {
        const QString caption = i < request.captions.size() && !request.captions[i].isEmpty()
                                    ? request.captions[i] : choices[i].standard;
        QPushButton* b = box.addButton(caption, choices[i].role);
        if (request.hasFont)
            b->setFont(request.font);
        buttons << b;
    }
    if (request.defaultButton >= 0 && request.defaultButton < buttons.size())
        box.setDefaultButton(buttons[request.defaultButton]);
    box.setEscapeButton(buttons.last());
    // The box is as wide as its text asks; its title stands whole too.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(WholeTitleWidth(&box, box.windowTitle()), 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    for (int i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return choices[i].answer;
    return choices.last().answer;
}

void QtDialogs::error(const ErrorReport& report)
{
    const ModalPause pause(*this);
    frmErrorShow dialog(m_parent);
    dialog.ShowReport(report);
    dialog.exec();
}

QString QtDialogs::input(const InputRequest& request)
{
    const ModalPause pause(*this);
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.prompt);
    dialog.setTextEchoMode(request.password ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(request.defaultText);
    // A long question wraps rather than widen the box past the display.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setWordWrap(true);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString QtDialogs::chooseFile(const FileRequest& request)
{
    const ModalPause pause(*this);
    switch (request.kind) {
    case FileChoice::Open: return QFileDialog::getOpenFileName(m_parent, request.title, request.folder, request.filter);
    case FileChoice::Save: return QFileDialog::getSaveFileName(m_parent, request.title, request.folder, request.filter);
    case FileChoice::Folder: return QFileDialog::getExistingDirectory(m_parent, request.title, request.folder);
    }
    return QString();
}

Answer QtDialogs::lookup(const LookupRequest& request)
{
    const ModalPause pause(*this);
    frmSearch dialog(request, m_parent);
    return dialog.exec() == QDialog::Accepted ? Answer::Ok : Answer::Cancel;
}

Answer QtDialogs::pledgeWarning(const PledgeWarningRequest& request)
{
    const ModalPause pause(*this);
    frmShowPledgeAcs dialog(request, m_parent);
    dialog.ShowPledgeAccount();
    return dialog.answer();
}

void QtDialogs::previewReport(const ReportDocument& document)
{
    const ModalPause pause(*this);
    QtReportPreview preview(document, *this, m_parent);
    preview.exec();
}

void QtDialogs::printReport(const ReportDocument& document)
{
    printReportDocument(document, m_parent, false);
}

QStringList QtDialogs::printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtDialogs::defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

void QtDialogs::showModal(QWidget* screen)
{
    const ModalPause pause(*this);
    if (!screen)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(screen)) {
        if (!dialog->parentWidget() && m_parent)
            dialog->setParent(m_parent, dialog->windowFlags() | Qt::Dialog);
        fitWindowToDisplay(dialog);
        dialog->exec();
        return;
    }
    // A screen of the program stands over the main window as a dialog.
    if (!screen->parentWidget() && m_parent)
        screen->setParent(m_parent, Qt::Dialog);
    readyScreenKeys(screen);
    fitWindowToDisplay(screen);
    QPointer<QWidget> guard(screen);
    QEventLoop loop;
    HideWatcher watcher(screen, &loop);
    QObject::connect(screen, &QObject::destroyed, &loop, &QEventLoop::quit);
    screen->setWindowModality(Qt::ApplicationModal);
    screen->show();
    if (guard && guard->isVisible())
        loop.exec();
}

QtDialogs::ModalPause::ModalPause(QtDialogs& dialogs) : m_dialogs(dialogs)
{
    if (m_dialogs.m_commands > 0)
        QApplication::restoreOverrideCursor();
}

QtDialogs::ModalPause::~ModalPause()
{
    if (m_dialogs.m_commands > 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_dialogs.m_commandTime.restart();
    }
}

void QtDialogs::commandStarts()
{
    if (m_commands++ > 0)
        return;
    m_commandTime.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtDialogs::commandEnds()
{
    if (m_commands == 0 || --m_commands > 0)
        return;
    QApplication::restoreOverrideCursor();
    if (m_commandTime.elapsed() < kLongCommandMs)
        return;
    // What the clerk clicked or typed while the command waited (a save
    // waiting for another desk) reaches the windows only now: it is dropped,
    // never applied to what the screen shows afterwards.
    InputDropper dropper;
    qApp->installEventFilter(&dropper);
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    qApp->removeEventFilter(&dropper);
}

} // namespace kovira
