// The commands of the reference-book menu and the query builder.
#include "app/main_window.h"
#include "data/data_module.h"
#include "platform/ui/modal.h"
#include "refbooks/book_commands.h"
#include "reports/query_builder.h"

// "Учетные группы диагнозов": a hidden item that does nothing.
void TForm1::N45Click() {}

// "Запросы к базе данных": the query builder, created on first use and
// kept until the program ends.
void TForm1::N11Click()
{
    // ensureCreated is evaluated before showModal, so the modal call has a form to show on the
    // first click just as on later ones.
    ui::showModal(ui::ensureCreated(zad_krit, this));
}

// The reference-book menu: each command opens its book in its editor.
void TForm1::N28Click()
{
    // The pattern of the plain book commands: a number, a window title and a data source. The
    // source is looked up through dmV at the moment of the click, so the data module must exist
    // before the menu can be used.
    refbooks::showBook(28, QStringLiteral("Справочник районов"), dmV->DataSource14);
}

void TForm1::N30Click()
{
    refbooks::showBook(30, QStringLiteral("Справочник страховых компаний"), dmV->DataSource5);
}

void TForm1::N31Click()
{
    refbooks::showBook(31, QStringLiteral("Справочник ЛПУ"), dmV->DataSource8);
}

void TForm1::N33Click()
{
    refbooks::showBook(33, QStringLiteral("Справочник категорий льгот"), dmV->DataSource4);
}

void TForm1::N34Click()
{
    // The number is written out in each command and is not derived from the handler's name:
    // N34Click passes 38 and N46Click passes 40. Renaming a handler therefore leaves its book
    // number as it is.
    refbooks::showBook(38, QStringLiteral("Справочник лабораторных исследований"), dmV->DataSource53);
}

void TForm1::N35Click()
{
    refbooks::showBook(35, QStringLiteral("Справочник врачей"), dmV->DataSource50);
}

void TForm1::N43Click()
{
    // DataSource6 is also the first source of the group editor in N25Click, so a change to what it
    // is attached to reaches both commands.
    refbooks::showBook(43, QStringLiteral("Справочник учетных групп"), dmV->DataSource6);
}

void TForm1::N44Click()
{
    // N32Click passes DataSource22 too, as the third source of its group editor.
    refbooks::showBook(44, QStringLiteral("Справочник диагнозов"), dmV->DataSource22);
}

void TForm1::N46Click()
{
    refbooks::showBook(40, QStringLiteral("Справочник показателей лабораторных исследований"), dmV->DataSource54);
}

void TForm1::N52Click()
{
    // The numbers from here to N55Click run 7, 8, 9, 10 while the handlers run 52 to 55, so
    // neither series can be worked out from the other.
    refbooks::showBook(7, QStringLiteral("Дополнения к диагнозу"), dmV->DataSource59);
}

void TForm1::N53Click()
{
    refbooks::showBook(8, QStringLiteral("Справочник осложнений"), dmV->DataSource63);
}

void TForm1::N54Click()
{
    refbooks::showBook(9, QStringLiteral("Сопутствующие заболевания"), dmV->DataSource64);
}

void TForm1::N55Click()
{
    refbooks::showBook(10, QStringLiteral("Рекомендации"), dmV->DataSource65);
}

void TForm1::N56Click()
{
    // Reached from the toolbar as well: buildToolBar connects RxSpeedButton6 straight to this
    // handler, so both routes open the same book.
    refbooks::showBook(14, QStringLiteral("Справочник схем лечения"), dmV->DataSource49);
}

void TForm1::N81Click()
{
    refbooks::showBook(81, QStringLiteral("Профилактика инфекций"), dmV->DataSource42);
}

void TForm1::N87Click()
{
    refbooks::showBook(87, QStringLiteral("Образование"), dmV->DataSource100);
}

void TForm1::N88Click()
{
    refbooks::showBook(88, QStringLiteral("Социальное положение"), dmV->DataSource35);
}

void TForm1::N90Click()
{
    refbooks::showBook(90, QStringLiteral("Тип контакта"), dmV->DataSource31);
}

void TForm1::N91Click()
{
    refbooks::showBook(91, QStringLiteral("Группа учета"), dmV->DataSource102);
}

void TForm1::N92Click()
{
    refbooks::showBook(92, QStringLiteral("Причина регистрации"), dmV->DataSource72);
}

void TForm1::N93Click()
{
    refbooks::showBook(93, QStringLiteral("Причина снятия с учета"), dmV->DataSource79);
}

void TForm1::N94Click()
{
    refbooks::showBook(94, QStringLiteral("Контингент учета"), dmV->DataSource103);
}

void TForm1::N95Click()
{
    refbooks::showBook(95, QStringLiteral("Коды заражения"), dmV->DataSource104);
}

void TForm1::N97Click()
{
    refbooks::showBook(97, QStringLiteral("Коды обследования"), dmV->DataSource105);
}

void TForm1::N98Click()
{
    refbooks::showBook(98, QStringLiteral("Методика выявления"), dmV->DataSource106);
}

void TForm1::N100Click()
{
    refbooks::showBook(100, QStringLiteral("Заболевание"), dmV->DataSource107);
}

void TForm1::N86Click()
{
    refbooks::showBook(86, QStringLiteral("Стадия"), dmV->DataSource108);
}

void TForm1::N101Click()
{
    refbooks::showBook(101, QStringLiteral("Состояние"), dmV->DataSource109);
}

void TForm1::N29Click()
{
    // N51Click passes 29 as well, but to showTemplateBook, so a search for the number finds two
    // commands.
    refbooks::showBook(29, QStringLiteral("Мероприятия при беременности"), dmV->DataSource111);
}

void TForm1::N79Click()
{
    refbooks::showBook(79, QStringLiteral("Причины смерти"), dmV->DataSource110);
}

void TForm1::N83Click()
{
    refbooks::showBook(83, QStringLiteral("Справочник государств"), dmV->DataSource73);
}

void TForm1::N85Click()
{
    refbooks::showBook(85, QStringLiteral("Справочник территорий/областей"), dmV->DataSource17);
}

void TForm1::N51Click()
{
    // Template books take a list of two strings after the source, here and in N80Click. The
    // toolbar buttons RxSpeedButton1 and RxSpeedButton2 call these two handlers directly.
    refbooks::showTemplateBook(29, QStringLiteral("Шаблоны осмотров"), dmV->DataSource25,
                               {QStringLiteral("Осмотр"), QStringLiteral("Text")});
}

void TForm1::N80Click()
{
    refbooks::showTemplateBook(80, QStringLiteral("Шаблоны консилиумов"), dmV->DataSource71,
                               {QStringLiteral("Консилиум"), QStringLiteral("Text")});
}

void TForm1::N6Click()
{
    refbooks::showDrugBook();
}

void TForm1::N22Click()
{
    // A two-level book takes two sources, followed by a caption for each level. Their order
    // matters, because nothing but position tells the levels apart.
    refbooks::showTwoLevelBook({22, QStringLiteral("Признаки диагнозов"), dmV->DataSource38, dmV->DataSource39,
                                QStringLiteral("Признак"), QStringLiteral("Возможные результаты")});
}

void TForm1::N41Click()
{
    // The list stops after the two sources, so the captions that N22Click spells out are left at
    // their defaults here.
    refbooks::showTwoLevelBook({41, QStringLiteral("Исследования"), dmV->DataSource61, dmV->DataSource62});
}

void TForm1::N25Click()
{
    // The two strings differ only in letter case, so a rename has to change both. The closing true
    // is given by this command alone; N32Click and N40Click leave that value at its default.
    refbooks::showGroupEditor({6, QStringLiteral("Учетные группы препаратов"), dmV->DataSource6, dmV->DataSource20,
                               dmV->DataSource21, QStringLiteral("n_uchgr"), QStringLiteral("N_UCHGR"), true});
}

void TForm1::N32Click()
{
    // This editor shares its title and DataSource38 with the two-level book of N22Click, but its
    // number is 34 and its other sources differ.
    refbooks::showGroupEditor({34, QStringLiteral("Признаки диагнозов"), dmV->DataSource38, dmV->DataSource40,
                               dmV->DataSource22, QStringLiteral("n_prdiag"), QStringLiteral("N_PRDIAG")});
}

void TForm1::N40Click()
{
    // The first and third sources are the ones N34Click and N46Click open as separate books: 53
    // for the tests and 54 for their indicators.
    refbooks::showGroupEditor({39, QStringLiteral("Признаки диагнозов"), dmV->DataSource53, dmV->DataSource55,
                               dmV->DataSource54, QStringLiteral("n_lissl"), QStringLiteral("N_LISSL")});
}

void TForm1::N37Click()
{
    refbooks::showRequisites();
}
