#include "GuardedRun.h"
#include "WindowTestCase.h"

#include "Catalogue.h"
#include "MainWindow.h"
#include "PageBuilder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace orvanta::campaign;
using namespace orvanta::page;

namespace {
QString notFound(const char* path)
{
    return QStringLiteral("Error: Target file not found.\n") + QLatin1String(path);
}
const QString Ready = QStringLiteral("Done: Ready. Do you want to open the output folder?");
const QString FirstProduct = QStringLiteral("products/Email List Blueprint.txt");

const QByteArray PrivateKey("-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n");

void chooseOwnBonus(WindowFixture& f, const QString& imagePath)
{
    f.window().ShowStep(1);
    f.clickTickBox("chkUseMyOwnBonus");
    f.chooseImage(1, imagePath);
}

/** Writes the first catalogue entry's product file and picks that entry again, so the window reads it. */
void rewriteFirstProduct(WindowFixture& f, const QByteArray& bytes)
{
    f.app.write(FirstProduct, bytes);
    f.window().ShowStep(1);
    f.selectBonus(WindowFixture::BonusRow);
}
} // namespace

Q_DECLARE_METATYPE(FaultSetup)

/** Missing, locked and legacy files around the "Create" job, as the window meets them; the image checks are core's. */
class TestBadFiles final : public WindowTestCase {
    Q_OBJECT

private Q_SLOTS:
    void fileFaults_data();
    void fileFaults();
    void legacyText();
};

void TestBadFiles::fileFaults_data()
{
    QTest::addColumn<FaultSetup>("arrange");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("appChanges");
    QTest::addColumn<bool>("busyEntered");
    QTest::addColumn<QString>("deliveryId");
    const QStringList imageOnly{"-bin/old.html", "+bin/cover.png"};
    const QStringList images = imageOnly + QStringList{"+bin/salespage.gif"};
    const QStringList created = images + QStringList{"+bin/guide.html", "+bin/output/guide.pdf"};

    QTest::newRow("template missing") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        return QFile::remove(f.app.file("bin/template.html"));
    }) << "Error: Could not read the file \"@APP@/bin/template.html\": No such file or directory."
                                      << images << false << QString();
    QTest::newRow("affiliate image holds a key") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        writeFile(f.outside.filePath("cover.png"), PrivateKey);
        return true;
    }) << "Error: \"@OUT@/cover.png\" cannot be used as an image: it holds no JPG, GIF or PNG picture."
                                                 << QStringList{"-bin/old.html"} << false << QString();
    QTest::newRow("own bonus image missing") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        chooseOwnBonus(f, f.outside.filePath("ownbonus.png"));
        return true;
    }) << notFound("@OUT@/ownbonus.png") << imageOnly
                                             << false << QString();
    QTest::newRow("own bonus image is a folder") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        // The picker refuses a folder; one may take the chosen file's place later.
        chooseOwnBonus(f, f.outside.filePath("ownbonus.png"));
        return QDir().mkpath(f.outside.filePath("ownbonus.png"));
    }) << notFound("@OUT@/ownbonus.png") << imageOnly
                                                 << false << QString();
    QTest::newRow("bin read-only") << FaultSetup([](WindowFixture& f, ImmutableFiles& locks) {
        return QFile::remove(f.app.file("bin/old.html")) && locks.lock(f.app.file("bin"));
    }) << "Error: Could not copy the image to \"@APP@/bin/cover.png\": Operation not permitted."
                                   << QStringList() << false << QString();
    QTest::newRow("bin/output read-only")
        << FaultSetup([](WindowFixture& f, ImmutableFiles& locks) { return locks.lock(f.app.file("bin/output")); })
        << "Error: The PDF @APP@/bin/output/guide.pdf could not be made: Operation not permitted"
        << images + QStringList{"+bin/guide.html"} << true << QString();
    QTest::newRow("old page cannot be deleted")
        << FaultSetup([](WindowFixture& f, ImmutableFiles& locks) { return locks.lock(f.app.file("bin/old.html")); })
        << "Error: The old page @APP@/bin/old.html could not be deleted: Operation not permitted" << QStringList()
        << false << QString();
    QTest::newRow("page path taken by a folder")
        << FaultSetup([](WindowFixture& f, ImmutableFiles&) { return QDir().mkpath(f.app.file("bin/guide.html")); })
        << "Error: Could not write the file \"@APP@/bin/guide.html\": Is a directory." << images << true << QString();
    QTest::newRow("products folder missing") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        const bool removed = QDir(f.app.file("products")).removeRecursively();
        f.open();
        f.fill(WizardInput());
        return removed;
    }) << "Missing Info: Please select a bonus from the list or enable the option to use your own bonus."
                                             << QStringList() << false << QString();
    QTest::newRow("products folder missing, own bonus") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        const bool removed = QDir(f.app.file("products")).removeRecursively();
        f.open();
        WizardInput input;
        input.cloudBonus = false;
        input.ownBonus = input.ownImage = true;
        f.fill(input);
        return removed;
    }) << Ready
                                                        << QStringList{"-bin/old.html", "+bin/cover.png",
                                                                       "+bin/ownbonus.png", "+bin/guide.html",
                                                                       "+bin/output/guide.pdf"}
                                                        << true << QString();
    QTest::newRow("product file removed after start-up") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        const bool removed = QFile::remove(f.app.file(FirstProduct));
        f.window().ShowStep(1);
        f.selectBonus(WindowFixture::BonusRow);
        return removed;
    }) << notFound("@APP@/products/salespage.gif") << imageOnly
                                                         << false << "";
    QTest::newRow("product file in Windows-1252") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        const QString folder = f.app.file(QString::fromUtf8("products/café"));
        const bool copied =
            QDir().mkpath(folder) && QFile::copy(f.bonusFolder(1) + "/salespage.gif", folder + "/salespage.gif");
        rewriteFirstProduct(f, "caf\xE9\r\n");
        return copied;
    }) << Ready << created << true << QString::fromUtf8("café");
    QTest::newRow("product folder without salespage.gif") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        return QFile::remove(f.bonusFolder(WindowFixture::BonusRow) + "/salespage.gif");
    }) << notFound("@APP@/products/elb2024/salespage.gif") << imageOnly
                                                          << false << QString();
}

void TestBadFiles::fileFaults()
{
    QFETCH(FaultSetup, arrange);
    QFETCH(QString, message);
    QFETCH(QStringList, appChanges);
    QFETCH(bool, busyEntered);
    QFETCH(QString, deliveryId);
    WindowFixture& f = fx();
    ImmutableFiles locks;
    f.useQuickConverter();
    f.fill(WizardInput());
    f.app.write("bin/old.html", "<p>earlier</p>");
    if (!arrange(f, locks))
        QSKIP("This system cannot set up the fault (no chattr, or a file system without the immutable flag)");
    GuardedRun run(f);

    QVERIFY(f.create());
    QCOMPARE(run.messages(), QStringList{expand(f, message)});
    QVERIFY(f.isIdle() && run.idleAtEveryMessage());
    QCOMPARE(run.busyEntered(), busyEntered);
    QCOMPARE(run.appChanges(), sorted(appChanges));
    QCOMPARE(run.outsideChanges(), QStringList());
    if (!deliveryId.isNull()) {
        const QString url = deliveryId.isEmpty() ? "Not Available Yet" : DeliveryUrl::baseUrl() + deliveryId + ".html";
        QCOMPARE(f.window().findChild<QLineEdit*>("txtBonusDeliveryUrl")->text(), url);
    }
}

// The template and the built-in instructions as saved on Windows; how text files are read is core's.
void TestBadFiles::legacyText()
{
    WindowFixture& f = fx();
    f.useQuickConverter();
    WizardInput input;
    input.instructions.clear();
    f.fill(input);
    f.app.write("bin/template.html", "<h1>\x93#OPENINGTITLE#\x94</h1><p>#BONUSINSTRUCTIONS#</p>");
    f.app.write("bin/bonusdownloadinstructions.txt", "Caf\xE9 \x96 receipt\r\nline 2");
    f.platform.answers << true << false;
    GuardedRun run(f);

    QVERIFY(f.create());
    QCOMPARE(run.messages().size(), 2);
    QCOMPARE(run.messages().last(), Ready);
    const QString page = QString::fromUtf8("<h1>“Orvanta Test Review”</h1><p>Café – receipt\r\nline 2</p>");
    QCOMPARE(bytesOf(f.app.file("bin/guide.html")), (page + pageTail()).toUtf8());
    QCOMPARE(run.outsideChanges(), QStringList());
}

QTEST_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
