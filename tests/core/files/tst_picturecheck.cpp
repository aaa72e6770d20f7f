#include "PictureCheck.h"
#include "TestAppFolder.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvanta::files;

namespace {
QByteArray encoded(const char* format)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
} // namespace

class TestPictureCheck final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void judgesTheContent_data();
    void judgesTheContent();
    void refusesAFolder();
    void refusesAPipeWithoutBlocking();
};

void TestPictureCheck::judgesTheContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal");

    const QString noPicture = "\"@P@\" cannot be used as an image: it holds no JPG, GIF or PNG picture.";
    const QString notFound = "The image \"@P@\" was not found.";
    const QByteArray key("-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n");
    QTest::newRow("PNG") << "logo.png" << encoded("png") << QString();
    QTest::newRow("JPG") << "photo.jpg" << encoded("jpeg") << QString();
    QTest::newRow("GIF") << "salespage.gif" << pictureBytes("tag") << QString();
    QTest::newRow("capital suffix") << "PHOTO.JPG" << encoded("jpeg") << QString();
    QTest::newRow("JPEG ending") << "photo.jpeg" << encoded("jpeg") << QString();
    QTest::newRow("JPEG ending in capitals") << "PHOTO.JPEG" << encoded("jpeg") << QString();
    QTest::newRow("mixed-case ending") << "logo.Png" << encoded("png") << QString();
    QTest::newRow("PNG named .jpg") << "photo.jpg" << encoded("png") << QString();
    QTest::newRow("BMP named .png") << "photo.png" << encoded("bmp") << noPicture;
    QTest::newRow("text named .jpg") << "notes.jpg" << QByteArray("just some words\n") << noPicture;
    QTest::newRow("a key named like a picture") << "cover.png" << key << noPicture;
    // The page preview's stand-in for a missing picture is an empty file; the page builder lets it through
    // before asking this check, which never sees a picture in it.
    QTest::newRow("empty file") << "empty.png" << QByteArray() << noPicture;
    QTest::newRow("BMP named .bmp") << "photo.bmp" << encoded("bmp")
                                    << "\"@P@\" cannot be used as an image: only JPG, GIF and PNG files can.";
    QTest::newRow("a key by its own name")
        << "id_rsa" << key << "\"@P@\" cannot be used as an image: only JPG, GIF and PNG files can.";
    // "@MISSING@": nothing is written; "@LINK@": a link to a file that is not there.
    QTest::newRow("missing") << "cover.png" << QByteArray("@MISSING@") << notFound;
    QTest::newRow("a broken link") << "cover.png" << QByteArray("@LINK@") << notFound;
}

void TestPictureCheck::judgesTheContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (bytes == "@LINK@")
        QVERIFY(QFile::link(dir.filePath("gone.png"), path));
    else if (bytes != "@MISSING@")
        writeFile(path, bytes);
    const Result<void> result = checkPicture(path);
    QCOMPARE(result.ok(), refusal.isEmpty());
    QCOMPARE(result.error(), QString(refusal).replace("@P@", QDir::toNativeSeparators(path)));
}

void TestPictureCheck::refusesAFolder()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("album.png"));
    const Result<void> result = checkPicture(dir.filePath("album.png"));
    QVERIFY(!result.ok());
    QCOMPARE(result.error(), "\"" + QDir::toNativeSeparators(dir.filePath("album.png")) +
                                 "\" is not an ordinary file, so it cannot be used as an image.");
}

// Opening a pipe for reading waits for a writer: the check must know what it is first.
void TestPictureCheck::refusesAPipeWithoutBlocking()
{
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath("cover.png"));
    QVERIFY(::mkfifo(pipe.constData(), 0600) == 0);
    QFuture<Result<void>> checked =
        QtConcurrent::run([path = dir.filePath("cover.png")] { return checkPicture(path); });
    const bool returned = QTest::qWaitFor([&checked] { return checked.isFinished(); }, 20000);
    if (!returned) {
        // Lets a blocked check go, so the test ends with its failure instead of hanging.
        const int writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        ::close(writer);
        checked.waitForFinished();
    }
    QVERIFY2(returned, "the check waited for a writer of the pipe");
    QVERIFY(!checked.result().ok());
    QCOMPARE(checked.result().error(), "\"" + QDir::toNativeSeparators(dir.filePath("cover.png")) +
                                           "\" is not an ordinary file, so it cannot be used as an image.");
}

QTEST_MAIN(TestPictureCheck)
#include "tst_picturecheck.moc"
