/*
 * Builds the main menu of the window from one flat table, in which the order and depth of the rows
 * alone describe the tree. A single pass turns each row into a submenu, a separator or a command,
 * keeping a stack of the submenus still open to know where the next row belongs. Every resulting
 * action carries its row's name, and that name is how other code finds the item again later. The
 * table therefore has to keep its rows in display order, with children directly after their
 * parent.
 */
#include "app/main_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace {

using Handler = void (TForm1::*)();

// One line of the main menu: its depth (0 for the menu bar), component
// name, caption ("-" for a separator) and command; an entry without a
// command that has deeper entries below it is a submenu.
struct MenuEntry {
    // May exceed the level of the row before by one at most. It can fall by any amount, as from 4
    // at "N212" to lower levels, which closes the submenus in between.
    int level;
    // Becomes the object name of the action, so it has to be unique in the table. Captions can't
    // serve as the key because they repeat: "N34" and "N50" have the same one.
    const char* name;
    const char* caption;
    // Connected only for a row that ends up as a plain command; on a row with deeper rows below
    // it, a handler would be ignored.
    Handler handler = nullptr;
    // Hides the action but still creates it, so it can be found by name. On a submenu row it takes
    // the rows below out of sight too: "N18" and "N19" are not marked, yet can't be reached
    // through the hidden "N17".
    bool hidden = false;
};

// Names the flag at the end of a row. A hidden submenu has to write nullptr for its handler first,
// since the values are matched by position.
constexpr bool kHidden = true;

// Moving a row can change its parent, and removing the last child of a submenu turns that submenu
// into a plain item without a command. "N50" and "N57" are also looked up by name in their click
// handlers, which use the result without a null test, so those names must stay in step with the
// handlers.
const MenuEntry kMainMenu[] = {
    {0, "N1", "Пациенты"},
    {1, "N5", "Поиск", &TForm1::N5Click},
    {1, "N7", "Весь список", &TForm1::N7Click},
    {1, "N116", "Выгрузить вновь поступивших", &TForm1::N116Click},
    {0, "N2", "Справочники"},
    {1, "N15", "Медикаменты"},
    {2, "N6", "Препараты", &TForm1::N6Click},
    {2, "N43", "Учетные группы", &TForm1::N43Click},
    {2, "N25", "Учетные группы препаратов", &TForm1::N25Click},
    {1, "N16", "Диагнозы"},
    {2, "N44", "Диагнозы", &TForm1::N44Click},
    {2, "N45", "Учетные группы диагнозов", &TForm1::N45Click, kHidden},
    {2, "N22", "Уточняющие признаки для диагнозов", &TForm1::N22Click},
    {2, "N32", "Стандарты признаков диагнозов", &TForm1::N32Click},
    {2, "N52", "Дополнения к диагнозу", &TForm1::N52Click},
    {2, "N53", "Осложнения", &TForm1::N53Click},
    {2, "N54", "Сопутствующие", &TForm1::N54Click},
    {2, "N55", "Рекомендации", &TForm1::N55Click},
    {1, "N51", "Шаблоны осмотров", &TForm1::N51Click},
    {1, "N80", "Шаблоны консилиумов", &TForm1::N80Click},
    {1, "N81", "Профилактика инфекций", &TForm1::N81Click},
    {1, "N38", "Лабораторные исследования"},
    {2, "N34", "Лабораторные исследования", &TForm1::N34Click},
    {2, "N46", "Показатели для лаб. исследований", &TForm1::N46Click},
    {2, "N40", "Стандарты показателей лаб. исследований", &TForm1::N40Click},
    {1, "N41", "Дополнительные исследования", &TForm1::N41Click},
    {1, "N56", "Схемы лечения", &TForm1::N56Click},
    {1, "N27", "-"},
    {1, "N82", "Эпидемиологический учет"},
    {2, "N87", "Образование", &TForm1::N87Click},
    {2, "N88", "Социальное положение", &TForm1::N88Click},
    {2, "N90", "Тип контактов", &TForm1::N90Click},
    {2, "N91", "Группа учета", &TForm1::N91Click},
    {2, "N92", "Причина регистрации", &TForm1::N92Click},
    {2, "N93", "Причина снятия с учета", &TForm1::N93Click},
    {2, "N94", "Контингент учета", &TForm1::N94Click},
    {2, "N95", "Код заражения", &TForm1::N95Click},
    {2, "N97", "Код обследования", &TForm1::N97Click},
    {2, "N98", "Методика выявления", &TForm1::N98Click},
    {2, "N100", "Заболевание", &TForm1::N100Click},
    {2, "N86", "Стадия", &TForm1::N86Click},
    {2, "N101", "Состояние", &TForm1::N101Click},
    {2, "N29", "Мероприятия при беременности", &TForm1::N29Click},
    {2, "N79", "Причины смерти", &TForm1::N79Click},
    {1, "N84", "-"},
    {1, "N83", "Страны", &TForm1::N83Click},
    {1, "N85", "Области", &TForm1::N85Click},
    {1, "N28", "Районы/округа", &TForm1::N28Click},
    {1, "N30", "Страховые компании", &TForm1::N30Click},
    {1, "N33", "Категории льготы", &TForm1::N33Click},
    {1, "N31", "Лечебные учреждения", &TForm1::N31Click},
    {1, "N35", "Врачи", &TForm1::N35Click},
    {1, "N36", "-"},
    {1, "N37", "Реквизиты леч.учреждения", &TForm1::N37Click},
    {0, "N24", "Отчеты"},
    {1, "N124", "Учет лекарств"},
    {2, "N8", "Назначенные"},
    {3, "N3", "Отчет по выписанным препаратам"},
    {4, "N10", "Вариант 1 (ФИО 1 раз)", &TForm1::N10Click},
    {4, "N21", "Вариант 2 (ФИО в каждой строке)", &TForm1::N21Click},
    {4, "N63", "Суммарный", &TForm1::N63Click},
    {3, "N17", "Выгрузка всех (сост. на учете) с лек.", nullptr, kHidden},
    {4, "N18", "Город", &TForm1::N18Click},
    {4, "N19", "Область", &TForm1::N19Click},
    {3, "N20", "Итоговый", &TForm1::N20Click},
    {3, "N23", "Итоговый по нозологиям", &TForm1::N23Click, kHidden},
    {2, "N9", "Запланированные"},
    {3, "N58", "Лист ожидания", &TForm1::N58Click},
    {3, "N48", "Отчет по рекомендованным препаратам", nullptr, kHidden},
    {4, "N111", "Вариант 1 (ФИО 1 раз)", &TForm1::N111Click},
    {4, "N210", "Вариант 2 (ФИО в каждой строке)", &TForm1::N210Click},
    {3, "N13", "Заявка по рекомендациям"},
    {4, "N112", "Вариант 1 (ФИО 1 раз)", &TForm1::N112Click},
    {4, "N212", "Вариант 2 (ФИО в каждой строке)", &TForm1::N212Click},
    {4, "N64", "Суммарный", &TForm1::N64Click},
    {3, "N71", "Заявка в проект \"Здоровье\"", &TForm1::N71Click},
    {3, "N42", "Итоговый", &TForm1::N42Click},
    {1, "N50", "Лабораторные исследования", &TForm1::N50Click},
    {1, "N57", "Дополнительные исследования", &TForm1::N57Click},
    {1, "N59", "Вакцинация", &TForm1::N59Click},
    {1, "N49", "Гепатоцентр"},
    {2, "N110", "Мониторинг", &TForm1::N110Click},
    {2, "N211", "По гепатослужбе", &TForm1::N211Click},
    {2, "N47", "Диспансеризация"},
    {3, "N39", "Состоящие на диспансерном учете по гепатиту", &TForm1::N39Click},
    {3, "N66", "Не явившиеся на диспансеризацию (гепатиты)", &TForm1::N66Click},
    {3, "N70", "Сведения о диспансеризации (гепатит)", &TForm1::N70Click},
    {3, "N73", "Запланированные на диспансеризацию (гепатиты)", &TForm1::N73Click},
    {3, "N74", "Прошли диспансеризацию (гепатиты)", &TForm1::N74Click},
    {3, "N75", "Не прошли диспансеризацию (гепатиты)", &TForm1::N75Click},
    {1, "N60", "СПИД-центр"},
    {2, "N62", "Отчеты по ВИЧ (ф.61)", &TForm1::N62Click},
    {2, "N213", "Состоящие на учете по ВИЧ", &TForm1::N213Click},
    {2, "N78", "Отчеты ВИЧ+гепатит", &TForm1::N78Click},
    {2, "N99", "Диспансеризация"},
    {3, "N67", "Состоящие на диспансерном учете по ВИЧ", &TForm1::N67Click},
    {3, "N102", "Не явившиеся на диспансеризацию (ВИЧ)", &TForm1::N102Click},
    {3, "N68", "Сведения о диспансеризации (ВИЧ)", &TForm1::N68Click},
    {3, "N103", "Запланированные на диспансеризацию (ВИЧ)", &TForm1::N103Click},
    {3, "N104", "Прошли диспансеризацию (ВИЧ)", &TForm1::N104Click},
    {3, "N105", "Не прошли диспансеризацию (ВИЧ)", &TForm1::N105Click},
    {1, "N89", "Отчеты эпидемиолога"},
    {2, "N96", "Отчет по выявлению", &TForm1::N96Click},
    {2, "N106", "Отчет по заражению", &TForm1::N106Click},
    {2, "N77", "Движение дисп. группы", &TForm1::N77Click},
    {2, "N107", "Мониторинг состояния", &TForm1::N107Click},
    {2, "N108", "Отчет по гражданству", &TForm1::N108Click},
    {2, "N109", "Отчет по стране проживания", &TForm1::N109Click},
    {2, "N113", "Отчет по образованию", &TForm1::N113Click},
    {2, "N114", "Отчет по социал.положению", &TForm1::N114Click},
    {2, "N115", "Отчет по семейному положению", &TForm1::N115Click},
    {2, "N117", "Отчет по беременным", &TForm1::N117Click},
    {2, "N118", "Отчет по контактным", &TForm1::N118Click},
    {2, "N120", "Отчет по контингентам учета", &TForm1::N120Click},
    {2, "N121", "Отчет по выявлению", &TForm1::N121Click},
    {2, "N122", "Отчет по динамике заболеваний", &TForm1::N122Click},
    {2, "N76", "Умершие", &TForm1::N76Click},
    {1, "N65", "Работа ЛПУ"},
    {2, "N310", "Журнал обращений", &TForm1::N310Click},
    {2, "N410", "По МКБ группам", &TForm1::N410Click},
    {2, "N72", "Несколько диагнозов", &TForm1::N72Click},
    {2, "N61", "Не явившиеся на прием", &TForm1::N61Click},
    {2, "N119", "Умершие (все)", &TForm1::N119Click},
    {2, "N123", "Без диагноза", &TForm1::N123Click},
    {0, "N12", "Сервис"},
    {1, "N69", "Журнал записи на прием", &TForm1::N69Click},
    {1, "N26", "Выгрузка файлов для рассылки", &TForm1::N26Click},
    {1, "N11", "Запросы к базе данных", &TForm1::N11Click},
    {1, "N14", "Поиск \"двойников\"", &TForm1::N14Click},
    {0, "N4", "Выход", &TForm1::N4Click},
};

// Looks one row ahead: "N3" at level 3 is followed by "N10" at level 4, so it opens a submenu,
// while "N10" is followed by "N21" at the same level and does not. The test against `end` comes
// first because the last row has no successor to read.
bool opensSubmenu(const MenuEntry* entry, const MenuEntry* end)
{
    return entry + 1 != end && (entry + 1)->level > entry->level;
}

}  // namespace

// Meant to run once per window: nothing is cleared first, so a second call would append all rows
// again under the same names.
void TForm1::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The open submenu of each level; level 0 adds to the menu bar.
    std::vector<QMenu*> open;
    const MenuEntry* const end = std::end(kMainMenu);
    for (const MenuEntry* entry = std::begin(kMainMenu); entry != end; ++entry) {
        // Drops the submenus that this row is no longer inside, leaving its parent at the back.
        // After "N64" at level 4 the stack holds N24, N124, N9 and N13; "N71" at level 3 cuts it
        // to three, so it lands in N9. A row that skipped a level would make this grow the stack
        // with null pointers instead.
        open.resize(entry->level);
        const QString name = QString::fromLatin1(entry->name);
        // The captions are Cyrillic and need decoding as UTF-8, while the names are plain ASCII.
        const QString caption = QString::fromUtf8(entry->caption);
        QAction* action = nullptr;
        if (opensSubmenu(entry, end)) {
            // At level 0 the stack is empty and has no back element, hence the separate branch for
            // the bar.
            QMenu* menu = entry->level == 0 ? bar->addMenu(caption) : open.back()->addMenu(caption);
            menu->setObjectName(name);
            // The action that stands for the submenu in its parent; naming and hiding below go
            // through it as for any other item.
            action = menu->menuAction();
            open.push_back(menu);
        } else if (caption == QLatin1String("-")) {
            // Separators have to be below level 0, since this takes the parent from the stack
            // without a check.
            action = open.back()->addSeparator();
        } else {
            // A level 0 row without children, such as "N4", becomes a command directly on the bar.
            action = entry->level == 0 ? bar->addAction(caption) : open.back()->addAction(caption);
            // The handlers take no argument, so Qt drops the checked flag that the signal carries.
            if (entry->handler)
                connect(action, &QAction::triggered, this, entry->handler);
        }
        action->setObjectName(name);
        action->setVisible(!entry->hidden);
    }
}

// Gives null for a name that is not in the menu, so a caller that uses the result at once relies
// on the table having that row.
QAction* TForm1::menuItem(const QString& name) const
{
    // The search is recursive, which reaches items at any depth because each menu is a child of
    // the one above it. A submenu and its action share one name; asking for the QAction type picks
    // the action.
    return menuBar()->findChild<QAction*>(name);
}
