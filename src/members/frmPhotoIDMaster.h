#pragma once
// The photo and identity-proof store ("View Photo Identity"): the stored
// picture of one side of an account (PhotoMas), a picture file taken from
// disk and saved into a side, a side emptied after a question, and the
// picture shown at its natural size or fitted to the box (to its height, its
// width, or both), moved with the scroll bars or by dragging it.
//
// One instance serves every screen that opens it: showPhotoIdentity gives it
// the account and kind (and a side) and brings it forward.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QWidget>

class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace kovira {

class Session;

class frmPhotoIDMaster : public QWidget {
    Q_OBJECT
public:
    enum class Fit { Height, Width, Best, Actual };

    explicit frmPhotoIDMaster(Session& session, QWidget* parent = nullptr);

    // The account shown; side 1 or 2 chooses that side, 0 keeps the side
    // chosen. Loads the stored picture.
    void setAccount(const QString& acNo, const QString& mType, int side = 0);
    QString M_Type() const { return m_mType; }
    int side() const;

    // Shows the stored picture of the chosen side: no row empties the view;
    // an empty side or bytes that are no picture say so and keep the view.
    void LoadSideImage();
    // Stores the chosen file into the chosen side of the account.
    void SaveSideImage();
    // Empties the chosen side after asking.
    void cmdRemove_Click();
    // Asks for a picture file and shows it at its natural size.
    void choosePicture();
    void setFit(Fit fit);

    const QImage& picture() const { return m_picture; }
    QLabel* image() const { return m_image; }
    QWidget* box() const { return m_box; }
    QScrollBar* horizontalBar() const { return m_hBar; }
    QScrollBar* verticalBar() const { return m_vBar; }
    // One step of dragging the image: the pointer moved by `delta` pixels
    // from where the button went down.
    void dragBy(const QPoint& delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void putPicture(const QImage& picture);
    void setBarLimits();

    Session& m_session;
    QString m_mType;
    QLineEdit* m_acNo = nullptr;
    QRadioButton* m_side1 = nullptr;
    QRadioButton* m_side2 = nullptr;
    QWidget* m_box = nullptr;
    QLabel* m_image = nullptr;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    QImage m_picture;
    QString m_chosenFile;
    Fit m_fit = Fit::Best;
    bool m_dragging = false;
    QPoint m_dragStartOffset;
    QPoint m_dragStartPointer;
    bool m_loadedOnce = false;
};

// Opens the photo store for one account and kind (the member masters, the
// saving master, the loan master, the dividend payment, the account
// enquiry): the one open is given the account and brought forward. Side 1
// or 2 chooses that side; 0 keeps the side last chosen.
frmPhotoIDMaster* showPhotoIdentity(Session& session, QWidget* opener, const QString& acNo, const QString& mType,
                                    int side = 0);

} // namespace kovira
