#include "admin/frmAttechDataBase.h"

#include "core/Session.h"
#include "platform/db/Database.h"
#include "core/ConnectionString.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kovira {

frmAttechDataBase::frmAttechDataBase(Session& session, const QString& problem, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmAttechDataBase"));
    setWindowTitle(QStringLiteral("Database Attech"));

    lblProblem = new QLabel(problem, this);
    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblProblem->setWordWrap(true);
    lblProblem->setVisible(!problem.isEmpty());
    auto* lblDataBaseName = dialogLabel(this, "lblDataBaseName", QStringLiteral("Database Name"));
    txtDataBaseName = new QLineEdit(QDir::toNativeSeparators(m_session.DataFolder + QLatin1Char('/')), this);
    txtDataBaseName->setObjectName(QStringLiteral("txtDataBaseName"));
    Command1 = dialogButton(this, "Command1", QStringLiteral("..."));
    cmdSave = dialogButton(this, "cmdSave", QStringLiteral("Save"));
    cmdExit = dialogButton(this, "cmdExit", QStringLiteral("Exit"));

    auto* grid = new QGridLayout;
    grid->addWidget(lblDataBaseName, 0, 0);
    grid->addWidget(txtDataBaseName, 0, 1);
    grid->addWidget(Command1, 0, 2);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblProblem);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(Command1, &QPushButton::clicked, this, &frmAttechDataBase::browse);
    connect(cmdSave, &QPushButton::clicked, this, &frmAttechDataBase::save);
    connect(cmdExit, &QPushButton::clicked, this, [this] { screens::closeScreen(this); });
    onEscape(this, [this] { screens::closeScreen(this); });
}

void frmAttechDataBase::browse()
{
    FileRequest r;
    r.kind = FileChoice::Open;
    r.title = QStringLiteral("Database Name");
    r.folder = m_session.DataFolder;
    r.filter = QStringLiteral("Database (*.db *.sqlite *.sqlite3);;All files (*)");
    const QString path = m_session.dlg().chooseFile(r);
    if (!path.isEmpty())  // a cancelled choice leaves the box as it was
        txtDataBaseName->setText(QDir::toNativeSeparators(path));
}

void frmAttechDataBase::save()
{
    const QString path = QDir::fromNativeSeparators(txtDataBaseName->text().trimmed());
    const QFileInfo info(path);
    if (!info.isFile()) {
        screens::tell(m_session, QStringLiteral("Please choose the database file: there is no file %1.")
                                   .arg(QDir::toNativeSeparators(path)),
                    windowTitle(), MessageIcon::Warning);
        return;
    }
    if (path.contains(QLatin1Char(';'))) {
        screens::tell(m_session, QStringLiteral("The file name may not hold the character \";\"."), windowTitle(),
                    MessageIcon::Warning);
        return;
    }
    // Only a database the program can read is taken: never a file SQLite
    // keeps beside one.
    if (const QString why = databaseFileRefusal(info.absoluteFilePath()); !why.isEmpty()) {
        screens::tell(m_session, why, windowTitle(), MessageIcon::Warning);
        return;
    }
    DataSourceKeys keys = readDataSourceKeys(m_session.LenguageIni);
    keys.DataString = dataStringPrefix(Engine::SQLite);
    keys.DataSource.clear();
    keys.DataBaseName = info.absoluteFilePath();
    writeDataSourceKeys(m_session.LenguageIni, keys);
    m_session.DbName = keys.DataBaseName;
    m_attached = true;
    screens::closeScreen(this);
}

} // namespace kovira
