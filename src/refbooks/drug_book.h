#pragma once

#include "platform/ui/form.h"

class QGroupBox;
class QSplitterHandle;
class QToolButton;
class QWidget;

namespace ui {
class TDBGridEh;
}

// The drug book: the drugs (dmV.IBQuery10), the release forms of the
// current drug (IBQuery26, each edited in the release-form dialog) and the
// accounting groups of the current release form (IBQuery15). The saves keep
// unsaved changes after an error, so the user can correct the row and save
// again. Created by the menu command when Lec is nil; frees itself when
// closed and resets Lec.
class TLec : public ui::Form {
    Q_OBJECT
public:
    explicit TLec(QWidget* parent = nullptr);

    // All owned by the form.
    QToolButton* SpeedButton1;  // "новая запись"
    QToolButton* SpeedButton2;  // "исправить"
    QToolButton* SpeedButton3;  // "удалить запись"
    QToolButton* SpeedButton4;  // "сохранить изменения"
    QToolButton* SpeedButton5;  // "формы выпуска"
    QToolButton* SpeedButton6;  // "группы препаратов", hidden
    ui::TDBGridEh* DBGridEh3;   // drugs
    QWidget* Panel3;            // release forms and their groups
    QSplitterHandle* Splitter1;
    QGroupBox* GroupBox1;  // "Формы выпуска препарата"
    ui::TDBGridEh* DBGridEh1;
    QToolButton* SpeedButton7;   // add a release form
    QToolButton* SpeedButton8;   // delete the release form
    QToolButton* SpeedButton9;   // save the release forms
    QToolButton* SpeedButton10;  // correct the release form
    QToolButton* SpeedButton11;  // close the panel
    QGroupBox* GroupBox2;        // "Учетные группы для каждой формы выпуска"
    ui::TDBGridEh* DBGridEh2;
    QToolButton* SpeedButton12;  // add a group link
    QToolButton* SpeedButton13;  // remove the group link

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void SpeedButton13Click();
    void DBGridEh3Enter();
    bool FormCloseQuery() override;
    void FormClose() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildToolBar();
    QWidget* buildFormsPanel();
    void setDrugsEditable(bool editable);
    void showReleaseForm();
};

extern TLec* Lec;
