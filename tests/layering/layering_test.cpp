// The folders of src/ are layers: a file includes headers of its own folder
// and of the folders below it, never of one above. The order here is the
// order of the top CMakeLists.txt.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The position in the list is the height of the layer: "data" is 6 and "dialogs" 7, so dialogs may
// include data but not the reverse.
const QStringList kLayers = {
    "platform/text", "platform/db", "platform/office", "platform/ui", "platform/export", "settings", "data",
    "dialogs",       "refbooks",    "documents",       "reports",     "statforms",       "register", "app",
};

// The layer a path under src/ ("register/patient_card.h") belongs to, or -1.
int layerOf(const QString& path)
{
    // The slash added to the name makes it match a whole folder: "data/x.h" belongs to "data",
    // "database/x.h" does not.
    for (int i = 0; i < kLayers.size(); ++i)
        if (path.startsWith(kLayers[i] + QLatin1Char('/')))
            return i;
    return -1;
}

TEST(LayeringTest, NoFolderIncludesOneAboveIt)
{
    // The closing slash is part of the root, so cutting root.size() characters off a found path
    // leaves one that starts with the layer name.
    const QString root = QStringLiteral(REGISTER_SOURCE_DIR "/");
    // The multiline option lets ^ match at each line of the file. Only quoted includes are caught;
    // those in angle brackets are not.
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    int files = 0;
    QStringList upward;
    QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = it.next().mid(root.size());
        const int own = layerOf(relative);
        ASSERT_GE(own, 0) << "a source outside every layer: " << relative.toStdString();
        ++files;
        QFile file(it.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = include.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            const int used = layerOf(target);
            // A target outside the layers, such as a bare file name from the same folder, has
            // layer -1 and so never counts as upward.
            if (used > own)
                upward << relative + QStringLiteral(" -> ") + target;
        }
    }
    // With a wrong root the walk would find no files and no upward includes, and the test would
    // pass without having checked anything.
    EXPECT_GT(files, 100);
    EXPECT_TRUE(upward.isEmpty()) << upward.join(QLatin1Char('\n')).toStdString();
}

TEST(LayeringTest, TheOrderIsThatOfTheBuild)
{
    QFile file(QStringLiteral(REGISTER_SOURCE_DIR "/../CMakeLists.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    static const QRegularExpression sub(QStringLiteral(R"(add_subdirectory\(src/([\w/]+)\))"));
    QStringList built;
    for (auto match = sub.globalMatch(QString::fromUtf8(file.readAll())); match.hasNext();)
        built << match.next().captured(1);
    // Layers that the build file does not name are left out of the expected list. A built folder
    // unknown to kLayers, or one built out of order, still makes the two lists differ.
    QStringList expected;
    for (const QString& layer : kLayers)
        if (built.contains(layer))
            expected << layer;
    EXPECT_EQ(built, expected);
}

}  // namespace
