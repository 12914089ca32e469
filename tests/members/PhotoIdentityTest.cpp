// The photo and identity-proof store: a picture saved into one side loads
// back as it was stored, Remove asks first, the fit modes and the dragging
// keep the image over the box, and the member master opens it.

#include "members/MembersFixture.h"
#include "members/PhotoStore.h"
#include "members/frmPhotoIDMaster.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>

namespace kovira::test {

class PhotoIdentityTest : public MembersTest {
protected:
    // A picture file of the size given, in the folder.
    QString pictureFile(const QString& name, int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }
    QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QVariant side(int n)
    {
        return value(QStringLiteral("SELECT Side%1 FROM PhotoMas WHERE AcNo = '000001' AND M_Type = 'MEMB'").arg(n));
    }

    QTemporaryDir m_folder;
};

TEST_P(PhotoIdentityTest, APictureSavedOnSideOneLoadsBackAsStoredAndRemoveAsksFirst)
{
    const QString file = pictureFile("photo.png", 200, 150);
    frmPhotoIDMaster* s = showPhotoIdentity(session(), nullptr, "000001", "MEMB");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->picture().isNull());
    EXPECT_TRUE(dialogs().messages.isEmpty());  // no row: an empty view, no message

    // Save before a file is chosen says what to do and stores nothing.
    click(*s, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PhotoMas"), 0);

    dialogs().files.enqueue(file);
    s->choosePicture();
    click(*s, "cmdUpdate");
    EXPECT_EQ(side(1).toByteArray(), fileBytes(file));
    EXPECT_TRUE(side(2).isNull());

    // Loaded again, it is the picture saved.
    s->LoadSideImage();
    EXPECT_EQ(s->picture().size(), QSize(200, 150));
    // Side 2 is empty: it says so and the picture stays in view.
    dialogs().clear();
    click(*s, "optSide2");
    EXPECT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(s->picture().size(), QSize(200, 150));

    // Remove answered No keeps side 1; Yes empties it and keeps the row.
    click(*s, "optSide1");
    dialogs().answers.enqueue(Answer::No);
    click(*s, "cmdRemove");
    EXPECT_EQ(side(1).toByteArray(), fileBytes(file));
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdRemove");
    EXPECT_TRUE(side(1).isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PhotoMas"), 1);
    delete s;
}

TEST_P(PhotoIdentityTest, AFileThatIsNoPictureOrAnAccountMissingStoresNothing)
{
    const QString notPicture = m_folder.filePath("notes.jpg");
    {
        QFile f(notPicture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    EXPECT_THROW(SaveSideImage(db(), "000001", "MEMB", 1, fileBytes(notPicture)), KoviraError);
    EXPECT_THROW(SaveSideImage(db(), "", "MEMB", 1, fileBytes(pictureFile("p.png", 10, 10))), KoviraError);
    EXPECT_THROW(SaveSideImage(db(), "000001", "", 1, fileBytes(pictureFile("p.png", 10, 10))), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PhotoMas"), 0);

    frmPhotoIDMaster s(session());
    s.setAttribute(Qt::WA_DeleteOnClose, false);
    s.show();
    s.setAccount("000001", "MEMB");
    dialogs().files.enqueue(notPicture);
    s.choosePicture();
    EXPECT_TRUE(dialogs().messages.last().text.contains("not a picture"));
    click(s, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PhotoMas"), 0);

    // A second save replaces only its side.
    SaveSideImage(db(), "000001", "MEMB", 2, fileBytes(pictureFile("id.png", 20, 20)));
    SaveSideImage(db(), "000001", "MEMB", 1, fileBytes(pictureFile("face.png", 30, 30)));
    SaveSideImage(db(), "000001", "MEMB", 1, fileBytes(pictureFile("face2.png", 40, 40)));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PhotoMas"), 1);
    EXPECT_EQ(QImage::fromData(side(1).toByteArray()).size(), QSize(40, 40));
    EXPECT_EQ(QImage::fromData(side(2).toByteArray()).size(), QSize(20, 20));
}

TEST_P(PhotoIdentityTest, TheFitModesAndDraggingKeepTheImageOverTheBox)
{
    // 640 by 480 pixels against a box of 600 by 356.
    frmPhotoIDMaster s(session());
    s.setAttribute(Qt::WA_DeleteOnClose, false);
    s.show();
    dialogs().files.enqueue(pictureFile("big.png", 640, 480));
    s.choosePicture();
    EXPECT_EQ(s.image()->size(), QSize(640, 480));
    EXPECT_EQ(s.horizontalBar()->maximum(), 40);
    EXPECT_EQ(s.verticalBar()->maximum(), 124);

    s.setFit(frmPhotoIDMaster::Fit::Best);
    EXPECT_EQ(s.image()->size(), s.box()->size());
    EXPECT_EQ(s.horizontalBar()->maximum(), 0);
    EXPECT_EQ(s.verticalBar()->maximum(), 0);
    s.setFit(frmPhotoIDMaster::Fit::Height);
    EXPECT_EQ(s.image()->size(), QSize(640, 356));
    EXPECT_EQ(s.horizontalBar()->maximum(), 40);

    s.setFit(frmPhotoIDMaster::Fit::Actual);
    s.horizontalBar()->setValue(20);
    EXPECT_EQ(s.image()->x(), -20);

    // Dragging from offset -20: right by 30 would bring the left edge in;
    // left by 15 is taken; left by 20 more would bring the right edge onto
    // the box's; back to 0 is taken. Vertically the same rules.
    struct Case {
        QPoint from;  // the offset the drag starts at
        QPoint by;
        QPoint offset;  // where the image ends
    };
    const Case cases[] = {{{-20, 0}, {30, 0}, {-20, 0}},
                          {{-20, 0}, {-15, 0}, {-35, 0}},
                          {{-35, 0}, {-5, 0}, {-35, 0}},
                          {{-35, 0}, {35, 0}, {0, 0}},
                          {{0, 0}, {0, -124}, {0, 0}},
                          {{0, 0}, {0, -100}, {0, -100}}};
    for (const Case& c : cases) {
        s.image()->move(c.from);
        s.horizontalBar()->setValue(-c.from.x());
        s.verticalBar()->setValue(-c.from.y());
        QTest::mousePress(s.image(), Qt::LeftButton, {}, QPoint(100, 100));
        QMouseEvent move(QEvent::MouseMove, QPointF(100 + c.by.x(), 100 + c.by.y()),
                         s.image()->mapToGlobal(QPointF(100 + c.by.x(), 100 + c.by.y())), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(s.image(), &move);
        QTest::mouseRelease(s.image(), Qt::LeftButton, {}, QPoint(100, 100));
        EXPECT_EQ(s.image()->pos(), c.offset) << c.from.x() << "," << c.from.y() << " by " << c.by.x() << ","
                                              << c.by.y();
        EXPECT_EQ(s.horizontalBar()->value(), -s.image()->x());
        EXPECT_EQ(s.verticalBar()->value(), -s.image()->y());
    }
}

TEST_P(PhotoIdentityTest, TheMemberMasterOpensItOnTheMemberShown)
{
    db().exec("INSERT INTO MMMember (Mno, Name, MemType) VALUES ('000001', 'Ravi Patel', 1)");
    auto m = openMembers(1);
    ASSERT_EQ(text(*m, "txtMno"), "000001");
    click(*m, "cmdPhotoID");
    frmPhotoIDMaster* photo = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmPhotoIDMaster*>(w))
            photo = p;
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->findChild<QLineEdit*>("txtAcNo")->text(), "000001");
    EXPECT_EQ(photo->M_Type(), "MEMB");
    delete photo;
}

KOVIRA_INSTANTIATE_ENGINES(PhotoIdentityTest);

} // namespace kovira::test
