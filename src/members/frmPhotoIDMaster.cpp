#include "members/frmPhotoIDMaster.h"

#include "core/Dialogs.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtScreenHost.h"
#include "ledger/ReceiptLookups.h"
#include "members/PhotoStore.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmPhotoIDMaster");
const QString kTitle = QStringLiteral("View Photo Identity");
const QString kLoadFailed = QStringLiteral("Some error has been occure at the time of load picture");
// The viewing box: 9000 by 5340 twips at 15 twips a pixel.
constexpr int kBoxWidth = 600;
constexpr int kBoxHeight = 356;

} // namespace

frmPhotoIDMaster::frmPhotoIDMaster(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* acLabel = dialogLabel(this, "lblFromNo", QStringLiteral("A/c No."));
    m_acNo = new QLineEdit(this);
    m_acNo->setObjectName(QStringLiteral("txtAcNo"));
    m_acNo->setMaxLength(6);
    m_side1 = new QRadioButton(QStringLiteral("Side 1"), this);
    m_side1->setObjectName(QStringLiteral("optSide1"));
    m_side2 = new QRadioButton(QStringLiteral("Side 2"), this);
    m_side2->setObjectName(QStringLiteral("optSide2"));
    m_side1->setChecked(true);

    auto* options = new QGroupBox(QStringLiteral(" Options "), this);
    options->setObjectName(QStringLiteral("Frame1"));
    auto* optionsLayout = new QVBoxLayout(options);
    const struct {
        const char* name;
        const char* caption;
        Fit fit;
    } fits[] = {{"optFitHeight", "Fit to Height", Fit::Height},
                {"optFitWidth", "Fit to Width", Fit::Width},
                {"optBestFit", "Best Fit", Fit::Best},
                {"optActualSize", "Actual Size", Fit::Actual}};
    for (const auto& f : fits) {
        auto* option = new QRadioButton(QString::fromLatin1(f.caption), options);
        option->setObjectName(QString::fromLatin1(f.name));
        option->setChecked(f.fit == Fit::Best);
        optionsLayout->addWidget(option);
        const Fit fit = f.fit;
        connect(option, &QRadioButton::clicked, this, [this, fit] { setFit(fit); });
    }

    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("Picture1"));
    m_box->setFixedSize(kBoxWidth, kBoxHeight);
    m_box->setAutoFillBackground(true);
    m_image = new QLabel(m_box);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setScaledContents(true);
    m_image->setCursor(Qt::OpenHandCursor);
    m_image->setGeometry(0, 0, kBoxWidth, kBoxHeight);
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_hBar->setObjectName(QStringLiteral("HScroll1"));
    m_vBar = new QScrollBar(Qt::Vertical, this);
    m_vBar->setObjectName(QStringLiteral("VScroll1"));
    for (QScrollBar* bar : {m_hBar, m_vBar}) {
        bar->setRange(0, 0);
        bar->setSingleStep(200 / 15);
        bar->setPageStep(1000 / 15);
    }

    auto* save = dialogButton(this, "cmdUpdate", QStringLiteral("Save"));
    auto* remove = dialogButton(this, "cmdRemove", QStringLiteral("Remove"));
    auto* exit = dialogButton(this, "cmdExit", QStringLiteral("Exit"));

    auto* view = new QGridLayout;
    view->addWidget(m_box, 0, 0);
    view->addWidget(m_vBar, 0, 1);
    view->addWidget(m_hBar, 1, 0);
    auto* side = new QVBoxLayout;
    auto* account = new QHBoxLayout;
    account->addWidget(acLabel);
    account->addWidget(m_acNo);
    side->addLayout(account);
    side->addWidget(m_side1);
    side->addWidget(m_side2);
    side->addWidget(options);
    side->addStretch();
    side->addWidget(save);
    side->addWidget(remove);
    side->addWidget(exit);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(view);
    layout->addLayout(side);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_image->installEventFilter(this);
    m_box->installEventFilter(this);
    for (QRadioButton* option : {m_side1, m_side2})
        connect(option, &QRadioButton::clicked, this, [this] { LoadSideImage(); });
    connect(m_hBar, &QScrollBar::valueChanged, this, [this](int v) { m_image->move(-v, m_image->y()); });
    connect(m_vBar, &QScrollBar::valueChanged, this, [this](int v) { m_image->move(m_image->x(), -v); });
    connect(save, &QPushButton::clicked, this, [this] { SaveSideImage(); });
    connect(remove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { screens::closeScreen(this); });
}

int frmPhotoIDMaster::side() const
{
    return m_side2->isChecked() ? 2 : 1;
}

void frmPhotoIDMaster::setAccount(const QString& acNo, const QString& mType, int side)
{
    m_acNo->setText(acNo.trimmed());
    m_mType = mType.trimmed();
    if (side == 1)
        m_side1->setChecked(true);
    else if (side == 2)
        m_side2->setChecked(true);
    LoadSideImage();
}

void frmPhotoIDMaster::LoadSideImage()
{
    m_loadedOnce = true;
    guarded(m_session, kScreen, QStringLiteral("LoadSideImage"), [this] {
        QImage stored;
        switch (ReadAccountPicture(m_session, m_acNo->text().trimmed(), m_mType, side(), &stored)) {
        case PictureRead::NoRow:
            m_picture = QImage();
            m_image->clear();
            break;
        case PictureRead::EmptySide:
        case PictureRead::Unreadable:
            // The picture shown before stays.
            screens::tell(m_session, kLoadFailed, kTitle, MessageIcon::Warning);
            break;
        case PictureRead::Loaded:
            putPicture(stored);
            break;
        }
    });
}

void frmPhotoIDMaster::putPicture(const QImage& picture)
{
    m_picture = picture;
    m_image->setPixmap(QPixmap::fromImage(picture));
    // Actual Size takes the picture's own extents; the fitted modes keep the
    // image's extents and stretch the picture into them.
    if (m_fit == Fit::Actual)
        m_image->resize(picture.size());
}

void frmPhotoIDMaster::setFit(Fit fit)
{
    m_fit = fit;
    const QSize natural = m_picture.isNull() ? m_box->size() : m_picture.size();
    QSize size = natural;
    if (fit == Fit::Best)
        size = m_box->size();
    else if (fit == Fit::Height)
        size.setHeight(kBoxHeight);
    else if (fit == Fit::Width)
        size.setWidth(kBoxWidth);
    m_image->setGeometry(0, 0, size.width(), size.height());
    setBarLimits();
    const char* names[] = {"optFitHeight", "optFitWidth", "optBestFit", "optActualSize"};
    if (auto* option = findChild<QRadioButton*>(QString::fromLatin1(names[int(fit)])))
        option->setChecked(true);
}

void frmPhotoIDMaster::setBarLimits()
{
    // An image no larger than the box on an axis cannot be scrolled there.
    m_hBar->setRange(0, std::max(0, m_image->width() - kBoxWidth));
    m_vBar->setRange(0, std::max(0, m_image->height() - kBoxHeight));
    m_hBar->setValue(-m_image->x());
    m_vBar->setValue(-m_image->y());
}

void frmPhotoIDMaster::choosePicture()
{
    FileRequest request;
    request.title = kTitle;
    request.filter = QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp);;All files (*)");
    const QString file = m_session.dlg().chooseFile(request);
    if (file.isEmpty())
        return;
    const QImage picture(file);
    if (picture.isNull()) {
        screens::tell(m_session, QStringLiteral("\"%1\" is not a picture that can be read.").arg(file), kTitle,
                      MessageIcon::Warning);
        return;
    }
    m_chosenFile = file;
    m_fit = Fit::Actual;
    putPicture(picture);
    setFit(Fit::Actual);
}

void frmPhotoIDMaster::SaveSideImage()
{
    if (m_chosenFile.isEmpty()) {
        screens::tell(m_session, QStringLiteral("Choose a picture first: double-click the picture box."), kTitle,
                      MessageIcon::Warning);
        return;
    }
    screens::runCommand(m_session, kScreen, QStringLiteral("SaveSideImage"), [this] {
        QFile file(m_chosenFile);
        if (!file.open(QIODevice::ReadOnly))
            throw KoviraError(QStringLiteral("The picture file \"%1\" cannot be read: %2; nothing was saved.")
                                  .arg(m_chosenFile, file.errorString()));
        kovira::SaveSideImage(m_session.db(), m_acNo->text(), m_mType, side(), file.readAll());
    });
}

void frmPhotoIDMaster::cmdRemove_Click()
{
    if (Notice(m_session, kTitle,
               QStringLiteral("Remove the picture of side %1 of account %2?").arg(side()).arg(m_acNo->text().trimmed()),
               MessageIcon::Question, MessageButtons::YesNo, 1)
        != Answer::Yes)
        return;
    screens::runCommand(m_session, kScreen, QStringLiteral("Remove"),
                        [this] { RemoveSideImage(m_session.db(), m_acNo->text(), m_mType, side()); });
}

void frmPhotoIDMaster::dragBy(const QPoint& delta)
{
    // Each axis moves only while the image still covers the box on it: its
    // near edge never comes inside, its far edge never reaches the box's.
    const int left = m_dragStartOffset.x() + delta.x();
    if (left <= 0 && left + m_image->width() > kBoxWidth) {
        m_image->move(left, m_image->y());
        m_hBar->setValue(-left);
    }
    const int top = m_dragStartOffset.y() + delta.y();
    if (top <= 0 && top + m_image->height() > kBoxHeight) {
        m_image->move(m_image->x(), top);
        m_vBar->setValue(-top);
    }
}

bool frmPhotoIDMaster::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_image || watched == m_box) {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            choosePicture();
            return true;
        case QEvent::MouseButtonPress:
            if (watched == m_image) {
                m_dragging = true;
                m_dragStartOffset = m_image->pos();
                m_dragStartPointer = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            }
            break;
        case QEvent::MouseMove:
            if (m_dragging && watched == m_image)
                dragBy(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_dragStartPointer);
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmPhotoIDMaster::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        screens::closeScreen(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmPhotoIDMaster::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loadedOnce)
        LoadSideImage();
}

frmPhotoIDMaster* showPhotoIdentity(Session& session, QWidget* opener, const QString& acNo, const QString& mType,
                                    int side)
{
    auto* screen = qobject_cast<frmPhotoIDMaster*>(
        showSingleScreen(opener, kScreen, [&session] { return new frmPhotoIDMaster(session, nullptr); }));
    if (screen)
        screen->setAccount(acNo, mType, side);
    return screen;
}

} // namespace kovira
