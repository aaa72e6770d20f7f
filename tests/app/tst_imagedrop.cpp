#include "TestAppFolder.h"
#include "WindowTestCase.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

class TestImageDrop final : public WindowTestCase {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void drop_data();
    void drop();

private:
    QLabel* imageLabel(int index) const;
    QString lastPath() const;

    QTemporaryDir m_pictures;
};

void TestImageDrop::initTestCase()
{
    WindowTestCase::initTestCase();
    QVERIFY(m_pictures.isValid());
    QVERIFY(QDir(m_pictures.path()).mkpath(QStringLiteral("album.png")));
}

QLabel* TestImageDrop::imageLabel(int index) const
{
    return fx().control<QLabel>(QStringLiteral("lblImage(%1)").arg(index));
}

QString TestImageDrop::lastPath() const
{
    return fx().control<QLineEdit>(QStringLiteral("txtLastPath"))->text();
}

void TestImageDrop::drop_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("files"); // relative to the pictures folder, or full URLs
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("make");   ///< what the first file is made: nothing, "picture", "key" or "pipe"
    QTest::addColumn<bool>("refusedAs"); ///< taken in, then refused with a message: not a picture inside

    const auto row = [](const char* name, int target, const QStringList& files, bool accepted, const char* make = "",
                        bool refusedAs = false) {
        QTest::newRow(name) << target << files << accepted << QString(make) << refusedAs;
    };
    row("png on the product image", 0, {"shots/cover.png"}, true);
    row("upper-case JPG on the bonus image", 1, {"BONUS.JPG"}, true);
    row("gif in mixed case", 0, {"anim.Gif"}, true);
    row("jpeg ending", 1, {"photo.Jpeg"}, true);
    row("text file refused", 0, {"notes.txt"}, false);
    row("no suffix refused", 1, {"png"}, false);
    row("two images refused", 0, {"a.png", "b.png"}, false);
    row("web address refused", 1, {"https://example.com/cover.png"}, false);
    row("folder named like an image refused", 0, {"album.png"}, false);
    row("a picture that is there", 1, {"real.gif"}, true, "picture");
    row("pipe named like an image refused", 0, {"fifo.png"}, false, "pipe");
    row("key named like an image refused with a message", 0, {"id_rsa.png"}, true, "key", true);
}

void TestImageDrop::drop()
{
    QFETCH(int, target);
    QFETCH(QStringList, files);
    QFETCH(bool, accepted);
    QFETCH(QString, make);
    QFETCH(bool, refusedAs);
    const QString made = m_pictures.filePath(files.first());
    if (make == "picture" || make == "key")
        writeFile(made, make == "key" ? QByteArray("-----BEGIN OPENSSH PRIVATE KEY-----\n") : pictureBytes(""));
    else if (make == "pipe")
        QVERIFY(QFile::exists(made) || ::mkfifo(QFile::encodeName(made).constData(), 0600) == 0);

    // An earlier choice through the picker, which a refused drop must leave alone.
    const QString earlier = QDir::toNativeSeparators(QStringLiteral("/earlier/old.gif"));
    for (int index : {0, 1}) {
        fx().platform.pickedFiles << earlier;
        fx().window().ShowStep(index);
        fx().click(QStringLiteral("cmdCoverSelect(%1)").arg(index));
    }
    QList<QUrl> urls;
    for (const QString& file : files) {
        const QUrl url(file);
        urls << (url.scheme().isEmpty() ? QUrl::fromLocalFile(m_pictures.filePath(file)) : url);
    }
    QMimeData data;
    data.setUrls(urls);
    fx().window().ShowStep(target);
    QLabel* label = imageLabel(target);
    const QPoint middle = label->rect().center();

    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QDropEvent dropped(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    if (accepted) {
        QCoreApplication::sendEvent(label, &dropped);
    } else {
        // No drop follows a refused enter; handed one anyway, the label still refuses it.
        static_cast<QObject*>(label)->event(&dropped);
    }
    QCOMPARE(dropped.isAccepted(), accepted);

    const QString path = accepted && !refusedAs ? QDir::toNativeSeparators(made) : earlier;
    const QString fileName = QFileInfo(path).fileName();
    QCOMPARE(label->text(), path);
    QCOMPARE(label->property("tag").toString(), fileName);
    QCOMPARE(lastPath(), path.left(path.size() - fileName.size()));
    QCOMPARE(imageLabel(1 - target)->text(), earlier);
    QCOMPARE(fx().platform.filePicks.size(), 2);
    QCOMPARE(fx().platform.messages.size(), refusedAs ? 1 : 0);
    if (refusedAs)
        QVERIFY2(fx().platform.messages.first().text.contains(QDir::toNativeSeparators(made)),
                 qPrintable(fx().platform.messages.first().text));
}

QTEST_MAIN(TestImageDrop)
#include "tst_imagedrop.moc"
