#pragma once

// A report run as the program runs it, for the report benchmarks: in a
// process of its own, with the data module on the register, the period
// dialog answered with the benchmark's dates and every message box with OK.

#include "child_application.h"
#include "register_database.h"

#include "data/data_module.h"
#include "dialogs/period_dialog.h"
#include "platform/office/output_folder.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"

#include <QApplication>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// Runs `command` and returns the path of the workbook it showed, saved in
// `output`.
inline QString runReportCommand(const QString& path, const QStringList& params, const QString& output,
                                const QDate& begin, const QDate& end, const std::function<void()>& command)
{
    ChildApplication<QApplication> app;
    TdmV module;
    connectDataModule(module, path, params);
    TForm4 period;
    Form4 = &period;
    ui::setModalService([begin, end](QDialog& dialog) {
        auto& form = static_cast<TForm4&>(dialog);
        form.DateEdit1->setDate(begin);
        form.DateEdit2->setDate(end);
        form.BitBtn1Click();
        return int(QDialog::Accepted);
    });
    ui::setMessageService([](const ui::MessageRequest&) { return ui::MsgResult::OK; });
    office::setOutputFolder(output);
    QString shown;
    office::setOpener([&shown](const QString& file) { shown = file; });
    command();
    Form4 = nullptr;
    dmV = nullptr;
    return shown;
}
