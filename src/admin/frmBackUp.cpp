#include "admin/frmBackUp.h"

#include "admin/DatabaseBackup.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmBackUp");
const QString kTitle = QStringLiteral("Back-up Database");

} // namespace

frmBackUp::frmBackUp(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "txtDBName", .kind = FieldKind::Display, .caption = "Database", .label = "lblDBName"},
            {.name = "txtStoredAt", .kind = FieldKind::Display, .caption = "Stored at", .label = "lblStoredAt"},
            {.name = "txtBackupName", .kind = FieldKind::Text, .caption = "Back-up Name", .width = 100,
             .label = "lblBackupName"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
            {.name = "cmdSetPath", .kind = FieldKind::Button, .caption = "Set Path"},
        });
    move(0, 0);
    if (QWidget* name = m_form->widget(QStringLiteral("txtBackupName")))
        name->setMinimumWidth(380);

    guarded(m_session, kScreen, QStringLiteral("Load"), [this] {
        m_form->setText(QStringLiteral("txtDBName"), m_session.DbName);
        m_form->setText(QStringLiteral("txtStoredAt"),
                        m_session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("BackupPath")));
        // Named after the moment the backup is made, so that the backups of
        // one day keep their own files.
        m_form->setText(QStringLiteral("txtBackupName"),
                        DefaultBackupName(m_session.DbName, QDateTime::currentDateTime()));
    });
    auto* ok = m_form->get<QPushButton>(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdSetPath"), [this] { cmdSetPath_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmBackUp::~frmBackUp() = default;

bool frmBackUp::cmdSetPath_Click()
{
    FileRequest request;
    request.kind = FileChoice::Folder;
    request.title = QStringLiteral("The folder backups go to");
    request.folder = m_form->text(QStringLiteral("txtStoredAt"));
    const QString chosen = m_session.dlg().chooseFile(request);
    if (chosen.isEmpty())
        return false;
    const QString path = QDir::cleanPath(chosen) + QLatin1Char('/');
    bool written = false;
    guarded(m_session, kScreen, QStringLiteral("Set Path"), [&] {
        written = m_session.PolicyIni.WriteValue(QStringLiteral("GENERAL"), QStringLiteral("BackupPath"), path);
    });
    if (written)
        m_form->setText(QStringLiteral("txtStoredAt"), path);
    return written;
}

void frmBackUp::cmdOK_Click()
{
    // No folder kept yet: the clerk chooses one first.
    if (m_form->text(QStringLiteral("txtStoredAt")).trimmed().isEmpty() && !cmdSetPath_Click())
        return;
    QString failure;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            BackupDatabase(m_session, m_form->text(QStringLiteral("txtStoredAt")),
                           m_form->text(QStringLiteral("txtBackupName")));
        } catch (const KoviraError& e) {
            failure = e.description();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        QApplication::restoreOverrideCursor();
    }
    if (!failure.isEmpty()) {
        screens::tell(m_session, QStringLiteral("The backup failed: %1").arg(failure),
                      kTitle, MessageIcon::Critical);
        return;
    }
    screens::tell(m_session, QStringLiteral("Backup Process Complited"), kTitle, MessageIcon::Information);
}

void frmBackUp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        screens::closeScreen(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* openfrmBackUp(Session& session, QWidget* parent)
{
    return new frmBackUp(session, parent);
}

} // namespace kovira
