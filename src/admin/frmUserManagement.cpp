#include "admin/frmUserManagement.h"

#include "core/Messages.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtDateBoxes.h"
#include "forms/QtFormControls.h"
#include "forms/QtLanguage.h"
#include "core/Session.h"
#include "core/MenuRights.h"
#include "forms/QtScreenCalls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace kovira {

namespace {

QLineEdit* textBox(QWidget* parent, const char* name, int maxLength, const char* tag)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    box->setProperty("Tag", tag);
    return box;
}

} // namespace

frmUserManagement::frmUserManagement(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmUserManagement"));
    setWindowTitle(QStringLiteral("User Management"));

    txtName = textBox(this, "txtName", kUserNameLength, "2");
    txtAddress = textBox(this, "txtAddress", 150, "2");
    txtCity = textBox(this, "txtCity", 50, "2");
    txtPhone1 = textBox(this, "txtPhone1", 25, "1");
    txtPhone2 = textBox(this, "txtPhone2", 25, "1");
    txtEmail = textBox(this, "txtEmail", 150, "2");
    txtPassword = textBox(this, "txtPassword", kPasswordLength, "2");
    txtConfirm = textBox(this, "txtConfirm", kPasswordLength, "2");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtConfirm->setEchoMode(QLineEdit::Password);
    dtpOp_Dt = new DatePicker(m_session.workingDay(), this);
    dtpOp_Dt->setObjectName(QStringLiteral("dtpOp_Dt"));

    // Each field beside its caption, across both columns unless a second
    // field shares its row or it is as narrow as a date.
    struct FieldRow {
        const char* label;
        const char* caption;
        QWidget* field;
        QWidget* second;
        int span;
    };
    const FieldRow fieldRows[] = {
        {"lblName", "Name", txtName, nullptr, 2},         {"lblAddress", "Address", txtAddress, nullptr, 2},
        {"lblCity", "City", txtCity, nullptr, 2},         {"lblPhone", "Phone", txtPhone1, txtPhone2, 1},
        {"lblEmail", "Email", txtEmail, nullptr, 2},      {"lblPassword", "Password", txtPassword, nullptr, 2},
        {"lblConfirm", "Confirm", txtConfirm, nullptr, 2}, {"lblOp_Dt", "Opening Date", dtpOp_Dt, nullptr, 1},
    };
    auto* fields = new QGridLayout;
    int row = 0;
    for (const FieldRow& f : fieldRows) {
        QLabel* caption = dialogLabel(this, f.label, QString::fromLatin1(f.caption));
        caption->setProperty("Tag", "1");
        fields->addWidget(caption, row, 0);
        fields->addWidget(f.field, row, 1, 1, f.span);
        if (f.second)
            fields->addWidget(f.second, row, 2);
        ++row;
    }

    auto* rightsBox = new QGroupBox(QStringLiteral("Rights"), this);
    rightsBox->setObjectName(QStringLiteral("fraRights"));
    const auto check = [rightsBox](const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, rightsBox);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    chkAdd = check("chkAdd", QStringLiteral("Add"));
    chkUpdate = check("chkUpdate", QStringLiteral("Update"));
    chkView = check("chkView", QStringLiteral("View"));
    chkRemove = check("chkRemove", QStringLiteral("Remove"));
    chkAdministrator = check("chkAdministrator", QStringLiteral("Administrator"));
    chkAdministrator->setToolTip(QStringLiteral("Manages the users, the day open and close and the working rules"));
    auto* flags = new QHBoxLayout(rightsBox);
    for (QCheckBox* c : {chkAdd, chkUpdate, chkView, chkRemove, chkAdministrator})
        flags->addWidget(c);
    fields->addWidget(rightsBox, row++, 0, 1, 3);
    fields->setRowStretch(row, 1);

    tvwAdmin = new QTreeWidget(this);
    tvwAdmin->setObjectName(QStringLiteral("tvwAdmin"));
    tvwAdmin->setHeaderHidden(true);
    tvwAdmin->setMinimumWidth(280);

    cmdFirst = dialogButton(this, "cmdFirst", QStringLiteral("&First"));
    cmdPrevious = dialogButton(this, "cmdPrevious", QStringLiteral("&Previous"));
    cmdNext = dialogButton(this, "cmdNext", QStringLiteral("&Next"));
    cmdLast = dialogButton(this, "cmdLast", QStringLiteral("&Last"));
    cmdAdd = dialogButton(this, "cmdAdd", QStringLiteral("&Add"));
    cmdUpdate = dialogButton(this, "cmdUpdate", QStringLiteral("&Update"));
    cmdCancel = dialogButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    cmdRemove = dialogButton(this, "cmdRemove", QStringLiteral("&Remove"));
    cmdExit = dialogButton(this, "cmdExit", QStringLiteral("&Exit"));
    auto* navigator = new QHBoxLayout;
    for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdAdd, cmdUpdate, cmdCancel, cmdRemove, cmdExit})
        navigator->addWidget(b);

    auto* body = new QHBoxLayout;
    body->addLayout(fields, 3);
    body->addWidget(tvwAdmin, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(navigator);

    connect(cmdFirst, &QPushButton::clicked, this, [this] { DoCommand("First"); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { DoCommand("Previous"); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { DoCommand("Next"); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { DoCommand("Last"); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { DoCommand("Add"); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] {
        if (m_pos >= 0 || m_addMode)
            DoCommand("Update");
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { DoCommand("Cancel"); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] {
        if (m_pos >= 0)
            DoCommand("Remove");
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] { screens::closeScreen(this); });

    // A key in a field, a click on a flag or a tick in the rights tree is an
    // edit: it makes Update and Cancel usable.
    for (QWidget* w : std::initializer_list<QWidget*>{txtName, txtAddress, txtCity, txtPhone1, txtPhone2, txtEmail,
                                                      txtPassword, txtConfirm, dtpOp_Dt})
        w->installEventFilter(this);
    for (QCheckBox* c : {chkAdd, chkUpdate, chkView, chkRemove, chkAdministrator})
        connect(c, &QCheckBox::clicked, this, &frmUserManagement::EnableEditButtons);
    connect(tvwAdmin, &QTreeWidget::itemChanged, this, [this] {
        if (!m_filling)
            EnableEditButtons();
    });
    connect(dtpOp_Dt, &QDateEdit::editingFinished, this, &frmUserManagement::checkOpeningDate);

    screens::runCommand(m_session, objectName(), QStringLiteral("Loading"), [&] { m_rows = listUsers(m_session.db()); });
    ApplyLanguage(m_session, *this);
    buildRightsTree();
    tickAll(true);
    DoCommand("Load");
    setTextsLocked(true);
}

// ---------------------------------------------------------------- rights tree

void frmUserManagement::buildRightsTree()
{
    m_filling = true;
    QHash<QString, QTreeWidgetItem*> byKey;
    for (const QString& key : rightsTreeKeys()) {
        const QString parentKey = rightsParentKey(key);
        QTreeWidgetItem* parent = byKey.value(parentKey);
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvwAdmin);
        node->setText(0, parseMenuKey(key).caption);
        node->setData(0, Qt::UserRole, key);
        node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        node->setCheckState(0, Qt::Unchecked);
        byKey.insert(key, node);
        m_nodes << node;
    }
    tvwAdmin->expandToDepth(0);
    m_filling = false;
}

QStringList frmUserManagement::treeKeys() const
{
    QStringList keys;
    for (const QTreeWidgetItem* n : m_nodes)
        keys << n->data(0, Qt::UserRole).toString();
    return keys;
}

QStringList frmUserManagement::tickedKeys() const
{
    QStringList keys;
    for (const QTreeWidgetItem* n : m_nodes)
        if (n->checkState(0) == Qt::Checked)
            keys << n->data(0, Qt::UserRole).toString();
    return keys;
}

void frmUserManagement::setKeyTicked(const QString& key, bool ticked)
{
    for (QTreeWidgetItem* n : m_nodes)
        if (n->data(0, Qt::UserRole).toString() == key)
            n->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void frmUserManagement::tickAll(bool ticked)
{
    const bool was = m_filling;
    m_filling = true;
    for (QTreeWidgetItem* n : m_nodes)
        n->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    m_filling = was;
}

void frmUserManagement::showModules(const QString& modules)
{
    // The tree shows exactly the rights the login gives: an empty list is no
    // right at all.
    tickAll(false);
    const bool was = m_filling;
    m_filling = true;
    for (const QString& key : splitRightsList(modules))
        for (QTreeWidgetItem* n : m_nodes)
            if (n->data(0, Qt::UserRole).toString() == key)
                n->setCheckState(0, Qt::Checked);
    m_filling = was;
}

QString frmUserManagement::savedModules() const
{
    return joinRightsList(tickedKeys());
}

// ---------------------------------------------------------------- records

QString frmUserManagement::currentName() const
{
    return m_pos >= 0 && m_pos < m_rows.size() ? m_rows[m_pos].Name : QString();
}

void frmUserManagement::ShowRecord()
{
    if (m_pos < 0 || m_pos >= m_rows.size())
        return;
    const UserRecord& u = m_rows[m_pos];
    m_filling = true;
    txtName->setText(u.Name);
    txtAddress->setText(u.Address);
    txtCity->setText(u.City);
    txtPhone1->setText(u.Phone1);
    txtPhone2->setText(u.Phone2);
    txtEmail->setText(u.Email);
    txtPassword->clear();
    txtConfirm->clear();
    if (u.Op_Dt.isValid())
        dtpOp_Dt->setDate(u.Op_Dt);
    const QString letters = u.rights.toUpper();
    chkAdd->setChecked(letters.contains(QLatin1Char('A')));
    chkRemove->setChecked(letters.contains(QLatin1Char('R')));
    chkUpdate->setChecked(letters.contains(QLatin1Char('U')));
    chkView->setChecked(letters.contains(QLatin1Char('V')));
    chkAdministrator->setChecked(u.IsAdmin);
    showModules(u.Modules);
    m_filling = false;
}

void frmUserManagement::ClearFields()
{
    m_filling = true;
    for (QLineEdit* e : {txtName, txtAddress, txtCity, txtPhone1, txtPhone2, txtEmail, txtPassword, txtConfirm})
        e->clear();
    dtpOp_Dt->setDate(m_session.workingDay());
    for (QCheckBox* c : {chkAdd, chkUpdate, chkView, chkRemove, chkAdministrator})
        c->setChecked(false);
    // A new user has no right until the administrator ticks it.
    tickAll(false);
    m_filling = false;
}

UserRecord frmUserManagement::FillRecord() const
{
    UserRecord u;
    if (!m_addMode && m_pos >= 0)
        u = m_rows[m_pos];
    u.rights = rightsLetters(chkAdd->isChecked(), chkUpdate->isChecked(), chkView->isChecked(), chkRemove->isChecked());
    u.Name = m_addMode ? txtName->text() : u.Name;
    u.Address = txtAddress->text();
    u.City = txtCity->text();
    u.Phone1 = txtPhone1->text();
    u.Phone2 = txtPhone2->text();
    u.Email = txtEmail->text();
    u.Op_Dt = dtpOp_Dt->date();
    u.Modules = savedModules();
    u.IsAdmin = chkAdministrator->isChecked();
    return u;
}

void frmUserManagement::EnableEditButtons()
{
    cmdAdd->setEnabled(true);
    cmdUpdate->setEnabled(true);
    cmdCancel->setEnabled(true);
}

void frmUserManagement::setTextsLocked(bool locked)
{
    for (QLineEdit* e : {txtName, txtAddress, txtCity, txtPhone1, txtPhone2, txtEmail, txtPassword, txtConfirm})
        e->setReadOnly(locked);
    // A stored user's name is the key of the row: it is given once, at Add.
    txtName->setReadOnly(locked || !m_addMode);
}

void frmUserManagement::setNavigator(bool beforeFirst, bool pastLast)
{
    if (m_rows.isEmpty()) {
        for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdUpdate, cmdCancel, cmdRemove})
            b->setEnabled(false);
        cmdAdd->setEnabled(true);
        return;
    }
    cmdFirst->setEnabled(!beforeFirst);
    cmdPrevious->setEnabled(!beforeFirst);
    cmdNext->setEnabled(!pastLast);
    cmdLast->setEnabled(!pastLast);
    cmdRemove->setEnabled(true);
}

void frmUserManagement::DoCommand(const QString& word)
{
    const int n = static_cast<int>(m_rows.size());
    bool beforeFirst = false;
    bool pastLast = false;
    if (word == QLatin1String("Load")) {
        m_pos = n > 0 ? 0 : -1;
        if (m_pos >= 0)
            ShowRecord();
        else
            ClearFields();
        cmdUpdate->setEnabled(false);
        cmdCancel->setEnabled(false);
    } else if (word == QLatin1String("First") || word == QLatin1String("Last")) {
        if (n > 0) {
            m_pos = word == QLatin1String("First") ? 0 : n - 1;
            ShowRecord();
        }
        cmdUpdate->setEnabled(false);
        cmdCancel->setEnabled(false);
    } else if (word == QLatin1String("Previous")) {
        if (n > 0) {
            if (m_pos <= 0) {
                beforeFirst = true;
                m_pos = 0;
            } else {
                --m_pos;
            }
            ShowRecord();
        }
        cmdUpdate->setEnabled(false);
        cmdCancel->setEnabled(false);
    } else if (word == QLatin1String("Next")) {
        if (n > 0) {
            if (m_pos >= n - 1) {
                pastLast = true;
                m_pos = n - 1;
            } else {
                ++m_pos;
            }
            ShowRecord();
        }
        cmdUpdate->setEnabled(false);
        cmdCancel->setEnabled(false);
    } else if (word == QLatin1String("Add")) {
        cmdUpdate->setEnabled(true);
        cmdCancel->setEnabled(true);
        for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdAdd, cmdRemove})
            b->setEnabled(false);
        m_addMode = true;
        ClearFields();
        m_textsUnlocked = true;
        setTextsLocked(false);
        txtName->setFocus();
        return;
    } else if (word == QLatin1String("Update")) {
        update();
        return;
    } else if (word == QLatin1String("Cancel")) {
        m_addMode = false;
        cmdUpdate->setEnabled(false);
        cmdCancel->setEnabled(false);
        cmdAdd->setEnabled(true);
        if (m_pos >= 0)
            ShowRecord();
        else
            ClearFields();
        setTextsLocked(!m_textsUnlocked);
    } else if (word == QLatin1String("Remove")) {
        remove();
        return;
    } else {
        return;
    }
    setNavigator(beforeFirst, pastLast);
}

void frmUserManagement::update()
{
    const QString password = txtPassword->text();
    const QString confirm = txtConfirm->text();
    std::optional<QString> newPassword;
    if (!password.isEmpty() || !confirm.isEmpty()) {
        if (password != confirm) {
            screens::tell(m_session, QStringLiteral("Please Re-Confirm password"), QString(), MessageIcon::Critical);
            return;
        }
        newPassword = password;
    } else if (m_addMode) {
        // A new user always gets a password of its own.
        screens::tell(m_session, passwordRefusal(QString()), QString(), MessageIcon::Warning);
        return;
    }
    // A day typed that its month does not have is not taken as its last day.
    if (const QString why = static_cast<const DatePicker*>(dtpOp_Dt)->refusal(QStringLiteral("Opening Date"));
        !why.isEmpty()) {
        screens::tell(m_session, why, windowTitle(), MessageIcon::Warning);
        dtpOp_Dt->setFocus();
        return;
    }
    if (m_session.WorkingDate.isValid() && dtpOp_Dt->date() > m_session.WorkingDate) {
        ShowMessage(m_session, 43, MsgOk, QString(), MsgCrit);
        dtpOp_Dt->setFocus();
        return;
    }
    const UserRecord record = FillRecord();
    std::optional<UserRecord> saved;
    const bool ok = screens::runCommand(m_session, objectName(), QStringLiteral("Update"), [&] {
        if (m_addMode)
            insertUser(m_session.db(), record, *newPassword);
        else
            updateUser(m_session.db(), record.Name, record, newPassword);
        saved = findUser(m_session.db(), record.Name);
    });
    if (!ok)
        return;
    if (saved) {
        if (m_addMode)
            m_rows.append(*saved);
        else
            m_rows[m_pos] = *saved;
    }
    m_addMode = false;
    m_pos = static_cast<int>(m_rows.size()) - 1;
    ShowRecord();
    cmdUpdate->setEnabled(false);
    cmdCancel->setEnabled(false);
    cmdAdd->setEnabled(true);
    setTextsLocked(!m_textsUnlocked);
    setNavigator(false, false);
}

void frmUserManagement::remove()
{
    if (screens::tell(m_session, QStringLiteral("Are you sure to Remove Curent Recoed ? "), QStringLiteral("Confirmation"),
                    MessageIcon::Question, MessageButtons::YesNo)
        != Answer::Yes)
        return;
    const QString name = m_rows[m_pos].Name;
    if (!screens::runCommand(m_session, objectName(), QStringLiteral("Command"),
                           [&] { deleteUser(m_session.db(), name); }))
        return;
    m_rows.removeAt(m_pos);
    if (m_rows.isEmpty()) {
        m_pos = -1;
        ClearFields();
    } else {
        if (m_pos >= m_rows.size())
            m_pos = static_cast<int>(m_rows.size()) - 1;
        ShowRecord();
    }
    setNavigator(false, false);
}

void frmUserManagement::checkOpeningDate()
{
    if (m_session.WorkingDate.isValid() && dtpOp_Dt->date() > m_session.WorkingDate) {
        ShowMessage(m_session, 43, MsgOk, QString(), MsgCrit);
        dtpOp_Dt->setFocus();
    }
}

bool frmUserManagement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !m_filling)
        EnableEditButtons();
    // Ctrl+Alt with a letter types the Gujarati-font character of that letter.
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && !box->isReadOnly() && (key->modifiers() & Qt::ControlModifier) && (key->modifiers() & Qt::AltModifier))
            ApplyGujaratiKey(m_session, *box, key->key());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kovira
