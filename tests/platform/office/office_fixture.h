#pragma once

#include "platform/office/output_folder.h"
#include "platform/office/package.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Every office test writes into a folder of its own and records what would
// be opened instead of opening it.
class OfficeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        office::setOutputFolder(dir.filePath(QStringLiteral("documents")));
        office::setOpener([this](const QString& path) { opened << path; });
    }
    void TearDown() override
    {
        office::setOutputFolder(QString());
        office::setOpener(nullptr);
    }

    static QString templatePath(const QString& fileName)
    {
        return QStringLiteral(OFFICE_TEST_TEMPLATES "/") + fileName;
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // The permission bits of a file or folder (0600, 0700 ...).
    static unsigned posixMode(const QString& file)
    {
        struct stat st {};
        return ::stat(file.toLocal8Bit().constData(), &st) == 0 ? st.st_mode & 0777 : 0;
    }
    // The text of one part of a written file.
    static QString partText(const QString& file, const QString& part)
    {
        return QString::fromUtf8(office::Package::load(file).part(part));
    }

    QTemporaryDir dir;
    QStringList opened;
};
