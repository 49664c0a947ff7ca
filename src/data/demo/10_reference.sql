/*
  Demo database: the small reference books.

  UTF-8 text. Run after the schema scripts, in the order of the file names,
  either through the program script runner (it converts the text to the
  connection character set) or through isql-fb with SET NAMES UTF8 given
  before CONNECT, so that the engine transliterates the Russian texts into
  the WIN1251 columns.

  Keys are given with the rows so that the other demo scripts can point to
  them. 90_generators.sql then moves every generator past the keys used.
*/

/* territories and countries: NOM 1 marks the default row */
INSERT INTO SP_TER (COD_TER, NAME, NOM) VALUES (1, 'Самарская область', 1);
INSERT INTO SP_TER (COD_TER, NAME, NOM) VALUES (2, 'Оренбургская область', 0);
INSERT INTO SP_TER (COD_TER, NAME, NOM) VALUES (3, 'Ульяновская область', 0);
INSERT INTO SP_TER (COD_TER, NAME, NOM) VALUES (4, 'Пензенская область', 0);
INSERT INTO SP_TER (COD_TER, NAME, NOM) VALUES (5, 'Республика Татарстан', 0);

INSERT INTO SP_GOS (COD_GOS, NAME, NOM) VALUES (1, 'Россия', 1);
INSERT INTO SP_GOS (COD_GOS, NAME, NOM) VALUES (2, 'Казахстан', 0);
INSERT INTO SP_GOS (COD_GOS, NAME, NOM) VALUES (3, 'Узбекистан', 0);
INSERT INTO SP_GOS (COD_GOS, NAME, NOM) VALUES (4, 'Таджикистан', 0);
INSERT INTO SP_GOS (COD_GOS, NAME, NOM) VALUES (5, 'Армения', 0);
INSERT INTO SP_GOS (COD_GOS, NAME, NOM) VALUES (6, 'Киргизия', 0);

INSERT INTO SP_RAION (COD_RAION, NAME, NOM) VALUES (1, 'Ленинский', 0);
INSERT INTO SP_RAION (COD_RAION, NAME, NOM) VALUES (2, 'Октябрьский', 0);
INSERT INTO SP_RAION (COD_RAION, NAME, NOM) VALUES (3, 'Советский', 0);
INSERT INTO SP_RAION (COD_RAION, NAME, NOM) VALUES (4, 'Кировский', 0);
INSERT INTO SP_RAION (COD_RAION, NAME, NOM) VALUES (5, 'Промышленный', 0);
INSERT INTO SP_RAION (COD_RAION, NAME, NOM) VALUES (6, 'Волжский район', 0);
INSERT INTO SP_RAION (COD_RAION, NAME, NOM) VALUES (7, 'Красноярский район', 0);

INSERT INTO SP_FOMS (COD_FOMS, NAME, NAME_DOP, NOM) VALUES (1, 'ООО СМК "Надежда"', 'СМК Надежда', 1);
INSERT INTO SP_FOMS (COD_FOMS, NAME, NAME_DOP, NOM) VALUES (2, 'АО "Волга-Мед страхование"', 'Волга-Мед', 2);
INSERT INTO SP_FOMS (COD_FOMS, NAME, NAME_DOP, NOM) VALUES (3, 'ООО "Медстрах"', 'Медстрах', 3);

INSERT INTO SP_LPU (KOD_LPU, NAME, NOM) VALUES (1, 'ГБУЗ "Городская поликлиника № 1"', 1);
INSERT INTO SP_LPU (KOD_LPU, NAME, NOM) VALUES (2, 'ГБУЗ "Городская поликлиника № 3"', 2);
INSERT INTO SP_LPU (KOD_LPU, NAME, NOM) VALUES (3, 'ГБУЗ "Городская больница № 2"', 3);
INSERT INTO SP_LPU (KOD_LPU, NAME, NOM) VALUES (4, 'ГБУЗ "Волжская районная больница"', 4);
INSERT INTO SP_LPU (KOD_LPU, NAME, NOM) VALUES (5, 'ГБУЗ "Красноярская районная больница"', 5);
INSERT INTO SP_LPU (KOD_LPU, NAME, NOM) VALUES (6, 'ГБУЗ "Областная инфекционная больница"', 6);

/* benefit categories: reports read 1 as federal, 2 as regional, 3 as refusal;
   the first six letters select the accounting groups of drugs */
INSERT INTO SP_KAT_LGOT (N_KATLGOT, NAME) VALUES (1, 'Федеральная льгота');
INSERT INTO SP_KAT_LGOT (N_KATLGOT, NAME) VALUES (2, 'Региональная льгота');
INSERT INTO SP_KAT_LGOT (N_KATLGOT, NAME) VALUES (3, 'Отказ от льготы');

INSERT INTO SP_VR (COD_VR, FAM, NAM, OTCH, ZVANIA, USER_N, COD_OTD, SNILS, VIB)
  VALUES (1, 'Иванова', 'Елена', 'Петровна', 'врач-инфекционист высшей категории', 'IVANOVA', 1, '112-233-445 95', '0');
INSERT INTO SP_VR (COD_VR, FAM, NAM, OTCH, ZVANIA, USER_N, COD_OTD, SNILS, VIB)
  VALUES (2, 'Петров', 'Сергей', 'Николаевич', 'врач-инфекционист первой категории', 'PETROV', 1, '123-456-789 64', '0');
INSERT INTO SP_VR (COD_VR, FAM, NAM, OTCH, ZVANIA, USER_N, COD_OTD, SNILS, VIB)
  VALUES (3, 'Смирнова', 'Ольга', 'Викторовна', 'врач-эпидемиолог', 'SMIRNOVA', 2, '134-567-891 10', '0');
INSERT INTO SP_VR (COD_VR, FAM, NAM, OTCH, ZVANIA, USER_N, COD_OTD, SNILS, VIB)
  VALUES (4, 'Кузнецов', 'Андрей', 'Михайлович', 'заведующий отделением, к.м.н.', 'KUZNECOV', 1, '145-678-912 23', '0');
INSERT INTO SP_VR (COD_VR, FAM, NAM, OTCH, ZVANIA, USER_N, COD_OTD, SNILS, VIB)
  VALUES (5, 'Волкова', 'Наталья', 'Сергеевна', 'врач-гастроэнтеролог', 'VOLKOVA', 1, '156-789-123 45', '0');

/* books picked from the card */
INSERT INTO SP_DOPOLN_DIAG (N_DOP, NAME, N_PP, VIB) VALUES (1, 'впервые выявленный', 1, '0');
INSERT INTO SP_DOPOLN_DIAG (N_DOP, NAME, N_PP, VIB) VALUES (2, 'в стадии обострения', 2, '0');
INSERT INTO SP_DOPOLN_DIAG (N_DOP, NAME, N_PP, VIB) VALUES (3, 'в стадии ремиссии', 3, '0');
INSERT INTO SP_DOPOLN_DIAG (N_DOP, NAME, N_PP, VIB) VALUES (4, 'на фоне антиретровирусной терапии', 4, '0');
INSERT INTO SP_DOPOLN_DIAG (N_DOP, NAME, N_PP, VIB) VALUES (5, 'с исходом в цирроз печени', 5, '0');

INSERT INTO SP_OSLOG (N_OSLOG, NAME, N_PP, VIB) VALUES (1, 'портальная гипертензия', 1, '0');
INSERT INTO SP_OSLOG (N_OSLOG, NAME, N_PP, VIB) VALUES (2, 'асцит', 2, '0');
INSERT INTO SP_OSLOG (N_OSLOG, NAME, N_PP, VIB) VALUES (3, 'печеночная энцефалопатия', 3, '0');
INSERT INTO SP_OSLOG (N_OSLOG, NAME, N_PP, VIB) VALUES (4, 'варикозное расширение вен пищевода', 4, '0');
INSERT INTO SP_OSLOG (N_OSLOG, NAME, N_PP, VIB) VALUES (5, 'гиперспленизм', 5, '0');

INSERT INTO SP_SOPUT (N_SOPUT, NAME, N_PP, VIB) VALUES (1, 'Хронический гастрит', 1, '0');
INSERT INTO SP_SOPUT (N_SOPUT, NAME, N_PP, VIB) VALUES (2, 'Хронический панкреатит', 2, '0');
INSERT INTO SP_SOPUT (N_SOPUT, NAME, N_PP, VIB) VALUES (3, 'Сахарный диабет 2 типа', 3, '0');
INSERT INTO SP_SOPUT (N_SOPUT, NAME, N_PP, VIB) VALUES (4, 'Гипертоническая болезнь', 4, '0');
INSERT INTO SP_SOPUT (N_SOPUT, NAME, N_PP, VIB) VALUES (5, 'Туберкулез легких', 5, '0');
INSERT INTO SP_SOPUT (N_SOPUT, NAME, N_PP, VIB) VALUES (6, 'Синдром зависимости от опиоидов', 6, '0');

INSERT INTO SP_REKOM (N_REKOM, NAME, N_PP, VIB) VALUES (1, 'Диета: стол № 5.', 1, '0');
INSERT INTO SP_REKOM (N_REKOM, NAME, N_PP, VIB) VALUES (2, 'Отказ от употребления алкоголя.', 2, '0');
INSERT INTO SP_REKOM (N_REKOM, NAME, N_PP, VIB) VALUES (3, 'Биохимический анализ крови через 1 месяц.', 3, '0');
INSERT INTO SP_REKOM (N_REKOM, NAME, N_PP, VIB) VALUES (4, 'Иммунный статус и вирусная нагрузка через 3 месяца.', 4, '0');
INSERT INTO SP_REKOM (N_REKOM, NAME, N_PP, VIB) VALUES (5, 'Явка на прием через 3 месяца.', 5, '0');

INSERT INTO SP_SHEMA_LECH (N_SLECH, NAME, VIB) VALUES (1, 'Тенофовир 300 мг + ламивудин 300 мг + эфавиренз 600 мг 1 раз в сутки', '0');
INSERT INTO SP_SHEMA_LECH (N_SLECH, NAME, VIB) VALUES (2, 'Лопинавир/ритонавир 400/100 мг 2 раза в сутки + ламивудин 150 мг 2 раза в сутки', '0');
INSERT INTO SP_SHEMA_LECH (N_SLECH, NAME, VIB) VALUES (3, 'Софосбувир 400 мг + даклатасвир 60 мг 1 раз в сутки, 12 недель', '0');
INSERT INTO SP_SHEMA_LECH (N_SLECH, NAME, VIB) VALUES (4, 'Пэгинтерферон альфа-2b 1,5 мкг/кг 1 раз в неделю + рибавирин 800-1200 мг в сутки', '0');
INSERT INTO SP_SHEMA_LECH (N_SLECH, NAME, VIB) VALUES (5, 'Энтекавир 0,5 мг 1 раз в сутки', '0');

INSERT INTO SP_PROFILAKTIKA_INF (N_PROFIL, NAME) VALUES (1, 'Вирусный гепатит B');
INSERT INTO SP_PROFILAKTIKA_INF (N_PROFIL, NAME) VALUES (2, 'Вирусный гепатит A');
INSERT INTO SP_PROFILAKTIKA_INF (N_PROFIL, NAME) VALUES (3, 'Пневмококковая инфекция');
INSERT INTO SP_PROFILAKTIKA_INF (N_PROFIL, NAME) VALUES (4, 'Грипп');
INSERT INTO SP_PROFILAKTIKA_INF (N_PROFIL, NAME) VALUES (5, 'Дифтерия и столбняк');

INSERT INTO SP_PRIZ_BOL (N_PRBOL, NAME, VIB) VALUES (1, 'ВИЧ-инфекция', '0');
INSERT INTO SP_PRIZ_BOL (N_PRBOL, NAME, VIB) VALUES (2, 'Хронический вирусный гепатит C', '0');
INSERT INTO SP_PRIZ_BOL (N_PRBOL, NAME, VIB) VALUES (3, 'Хронический вирусный гепатит B', '0');
INSERT INTO SP_PRIZ_BOL (N_PRBOL, NAME, VIB) VALUES (4, 'Сочетанная инфекция ВИЧ и гепатит C', '0');
INSERT INTO SP_PRIZ_BOL (N_PRBOL, NAME, VIB) VALUES (5, 'Цирроз печени', '0');

/* social and epidemiological books */
INSERT INTO SP_OBRAZ (N_OBR, NAME) VALUES (1, 'начальное');
INSERT INTO SP_OBRAZ (N_OBR, NAME) VALUES (2, 'основное общее');
INSERT INTO SP_OBRAZ (N_OBR, NAME) VALUES (3, 'среднее общее');
INSERT INTO SP_OBRAZ (N_OBR, NAME) VALUES (4, 'среднее профессиональное');
INSERT INTO SP_OBRAZ (N_OBR, NAME) VALUES (5, 'высшее');
INSERT INTO SP_OBRAZ (N_OBR, NAME) VALUES (6, 'неизвестно');

INSERT INTO SP_SOC_STATUS (N_SS, NAME) VALUES (1, 'работающий');
INSERT INTO SP_SOC_STATUS (N_SS, NAME) VALUES (2, 'безработный');
INSERT INTO SP_SOC_STATUS (N_SS, NAME) VALUES (3, 'пенсионер');
INSERT INTO SP_SOC_STATUS (N_SS, NAME) VALUES (4, 'учащийся');
INSERT INTO SP_SOC_STATUS (N_SS, NAME) VALUES (5, 'инвалид');
INSERT INTO SP_SOC_STATUS (N_SS, NAME) VALUES (6, 'в местах лишения свободы');

INSERT INTO SP_SEMPOL (N_SEM, NAME) VALUES (1, 'холост (не замужем)');
INSERT INTO SP_SEMPOL (N_SEM, NAME) VALUES (2, 'женат (замужем)');
INSERT INTO SP_SEMPOL (N_SEM, NAME) VALUES (3, 'гражданский брак');
INSERT INTO SP_SEMPOL (N_SEM, NAME) VALUES (4, 'разведен (разведена)');
INSERT INTO SP_SEMPOL (N_SEM, NAME) VALUES (5, 'вдовец (вдова)');

INSERT INTO SP_EPID_ANAM (N_EPID, NAME) VALUES (1, 'половой');
INSERT INTO SP_EPID_ANAM (N_EPID, NAME) VALUES (2, 'парентеральный (наркотики)');
INSERT INTO SP_EPID_ANAM (N_EPID, NAME) VALUES (3, 'вертикальный (от матери ребенку)');
INSERT INTO SP_EPID_ANAM (N_EPID, NAME) VALUES (4, 'бытовой');
INSERT INTO SP_EPID_ANAM (N_EPID, NAME) VALUES (5, 'при медицинских манипуляциях');
INSERT INTO SP_EPID_ANAM (N_EPID, NAME) VALUES (6, 'не установлен');

INSERT INTO SP_GR_EPID (N_GREPID, NAME) VALUES (1, 'ВИЧ-инфекция');
INSERT INTO SP_GR_EPID (N_GREPID, NAME) VALUES (2, 'Хронические вирусные гепатиты');
INSERT INTO SP_GR_EPID (N_GREPID, NAME) VALUES (3, 'Контактные по ВИЧ-инфекции');
INSERT INTO SP_GR_EPID (N_GREPID, NAME) VALUES (4, 'Дети, рожденные ВИЧ-инфицированными матерями');

INSERT INTO SP_PRICH_POST_UCH (N_PPU, NAME) VALUES (1, 'впервые выявленный');
INSERT INTO SP_PRICH_POST_UCH (N_PPU, NAME) VALUES (2, 'прибыл из другого региона');
INSERT INTO SP_PRICH_POST_UCH (N_PPU, NAME) VALUES (3, 'освободился из мест лишения свободы');
INSERT INTO SP_PRICH_POST_UCH (N_PPU, NAME) VALUES (4, 'повторная регистрация');

INSERT INTO SP_PRICH_SNYAT_UCH (N_PSU, NAME) VALUES (1, 'выбыл за пределы области');
INSERT INTO SP_PRICH_SNYAT_UCH (N_PSU, NAME) VALUES (2, 'смерть');
INSERT INTO SP_PRICH_SNYAT_UCH (N_PSU, NAME) VALUES (3, 'снятие диагноза');
INSERT INTO SP_PRICH_SNYAT_UCH (N_PSU, NAME) VALUES (4, 'не наблюдался более года');

INSERT INTO SP_KONTUCH (N_KU, NAME) VALUES (1, 'ВИЧ-инфекция');
INSERT INTO SP_KONTUCH (N_KU, NAME) VALUES (2, 'Гепатит B');
INSERT INTO SP_KONTUCH (N_KU, NAME) VALUES (3, 'Гепатит C');
INSERT INTO SP_KONTUCH (N_KU, NAME) VALUES (4, 'Контактные');

INSERT INTO SP_ZARAG (N_ZAR, NAME, COD) VALUES (1, 'гетеросексуальный контакт', '101');
INSERT INTO SP_ZARAG (N_ZAR, NAME, COD) VALUES (2, 'гомосексуальный контакт', '102');
INSERT INTO SP_ZARAG (N_ZAR, NAME, COD) VALUES (3, 'внутривенное введение наркотиков', '103');
INSERT INTO SP_ZARAG (N_ZAR, NAME, COD) VALUES (4, 'от матери ребенку', '104');
INSERT INTO SP_ZARAG (N_ZAR, NAME, COD) VALUES (5, 'при медицинских манипуляциях', '105');
INSERT INTO SP_ZARAG (N_ZAR, NAME, COD) VALUES (6, 'не установлен', '106');

INSERT INTO SP_COD_OBSLED (N_CO, NAME, COD) VALUES (1, 'больные наркоманией', '102');
INSERT INTO SP_COD_OBSLED (N_CO, NAME, COD) VALUES (2, 'больные инфекциями, передающимися половым путем', '104');
INSERT INTO SP_COD_OBSLED (N_CO, NAME, COD) VALUES (3, 'доноры крови', '108');
INSERT INTO SP_COD_OBSLED (N_CO, NAME, COD) VALUES (4, 'беременные', '109');
INSERT INTO SP_COD_OBSLED (N_CO, NAME, COD) VALUES (5, 'лица в местах лишения свободы', '112');
INSERT INTO SP_COD_OBSLED (N_CO, NAME, COD) VALUES (6, 'обследованные по клиническим показаниям', '113');
INSERT INTO SP_COD_OBSLED (N_CO, NAME, COD) VALUES (7, 'прочие', '118');
INSERT INTO SP_COD_OBSLED (N_CO, NAME, COD) VALUES (8, 'обследованные при эпидрасследовании', '120');

INSERT INTO SP_COD_VYV (N_CVYV, NAME, COD) VALUES (1, 'по клиническим показаниям', '01');
INSERT INTO SP_COD_VYV (N_CVYV, NAME, COD) VALUES (2, 'при профилактическом обследовании', '02');
INSERT INTO SP_COD_VYV (N_CVYV, NAME, COD) VALUES (3, 'при обследовании доноров', '03');
INSERT INTO SP_COD_VYV (N_CVYV, NAME, COD) VALUES (4, 'при обследовании беременных', '04');
INSERT INTO SP_COD_VYV (N_CVYV, NAME, COD) VALUES (5, 'при эпидрасследовании', '05');

INSERT INTO SP_METVYV (N_MV, NAME) VALUES (1, 'ИФА');
INSERT INTO SP_METVYV (N_MV, NAME) VALUES (2, 'иммунный блот');
INSERT INTO SP_METVYV (N_MV, NAME) VALUES (3, 'ПЦР');
INSERT INTO SP_METVYV (N_MV, NAME) VALUES (4, 'экспресс-тест');

INSERT INTO SP_ZABOL (N_ZAB, NAME) VALUES (1, 'ВИЧ-инфекция');
INSERT INTO SP_ZABOL (N_ZAB, NAME) VALUES (2, 'Хронический гепатит B');
INSERT INTO SP_ZABOL (N_ZAB, NAME) VALUES (3, 'Хронический гепатит C');
INSERT INTO SP_ZABOL (N_ZAB, NAME) VALUES (4, 'Туберкулез');

INSERT INTO SP_STADIA (N_STA, NAME) VALUES (1, '1');
INSERT INTO SP_STADIA (N_STA, NAME) VALUES (2, '2А');
INSERT INTO SP_STADIA (N_STA, NAME) VALUES (3, '2Б');
INSERT INTO SP_STADIA (N_STA, NAME) VALUES (4, '2В');
INSERT INTO SP_STADIA (N_STA, NAME) VALUES (5, '3');
INSERT INTO SP_STADIA (N_STA, NAME) VALUES (6, '4А');
INSERT INTO SP_STADIA (N_STA, NAME) VALUES (7, '4Б');
INSERT INTO SP_STADIA (N_STA, NAME) VALUES (8, '4В');
INSERT INTO SP_STADIA (N_STA, NAME) VALUES (9, '5');

INSERT INTO SP_SOST (N_SOS, NAME) VALUES (1, 'удовлетворительное');
INSERT INTO SP_SOST (N_SOS, NAME) VALUES (2, 'средней тяжести');
INSERT INTO SP_SOST (N_SOS, NAME) VALUES (3, 'тяжелое');

INSERT INTO SP_MERBEREM (N_MERBEREM, NAME) VALUES (1, 'химиопрофилактика во время беременности');
INSERT INTO SP_MERBEREM (N_MERBEREM, NAME) VALUES (2, 'химиопрофилактика в родах');
INSERT INTO SP_MERBEREM (N_MERBEREM, NAME) VALUES (3, 'плановое кесарево сечение');
INSERT INTO SP_MERBEREM (N_MERBEREM, NAME) VALUES (4, 'отказ от грудного вскармливания');

/* causes of death: code 13 is the death from HIV in the statistical forms */
INSERT INTO SP_PRICH_SMERTI (N_PRSM, NAME, COD) VALUES (1, 'туберкулез', '01');
INSERT INTO SP_PRICH_SMERTI (N_PRSM, NAME, COD) VALUES (2, 'цирроз печени', '02');
INSERT INTO SP_PRICH_SMERTI (N_PRSM, NAME, COD) VALUES (3, 'передозировка наркотиков', '03');
INSERT INTO SP_PRICH_SMERTI (N_PRSM, NAME, COD) VALUES (4, 'травмы и отравления', '04');
INSERT INTO SP_PRICH_SMERTI (N_PRSM, NAME, COD) VALUES (5, 'болезни системы кровообращения', '05');
INSERT INTO SP_PRICH_SMERTI (N_PRSM, NAME, COD) VALUES (6, 'ВИЧ-инфекция (болезнь, вызванная ВИЧ)', '13');
INSERT INTO SP_PRICH_SMERTI (N_PRSM, NAME, COD) VALUES (7, 'прочие причины', '99');

/* books that no command edits */
INSERT INTO SP_KAT (COD_KAT, NAME, NOM) VALUES (1, 'работающий', 1);
INSERT INTO SP_KAT (COD_KAT, NAME, NOM) VALUES (2, 'неработающий', 2);
INSERT INTO SP_KAT (COD_KAT, NAME, NOM) VALUES (3, 'ребенок', 3);

INSERT INTO SP_LGOT (N_LGOT, NAME, KOD_LGOT) VALUES (1, 'Инвалиды войны', '010');
INSERT INTO SP_LGOT (N_LGOT, NAME, KOD_LGOT) VALUES (2, 'Участники Великой Отечественной войны', '011');
INSERT INTO SP_LGOT (N_LGOT, NAME, KOD_LGOT) VALUES (3, 'Инвалиды I группы', '081');
INSERT INTO SP_LGOT (N_LGOT, NAME, KOD_LGOT) VALUES (4, 'Инвалиды II группы', '082');
INSERT INTO SP_LGOT (N_LGOT, NAME, KOD_LGOT) VALUES (5, 'Инвалиды III группы', '083');
INSERT INTO SP_LGOT (N_LGOT, NAME, KOD_LGOT) VALUES (6, 'Дети-инвалиды', '084');
INSERT INTO SP_LGOT (N_LGOT, NAME, KOD_LGOT) VALUES (7, 'Граждане, страдающие ВИЧ-инфекцией или вирусными гепатитами B и C', '201');

INSERT INTO SP_PRIVER_LECH (N_PRLECH, NAME) VALUES (1, 'высокая');
INSERT INTO SP_PRIVER_LECH (N_PRLECH, NAME) VALUES (2, 'средняя');
INSERT INTO SP_PRIVER_LECH (N_PRLECH, NAME) VALUES (3, 'низкая');
INSERT INTO SP_PRIVER_LECH (N_PRLECH, NAME) VALUES (4, 'отказ от лечения');

INSERT INTO SP_PROTIV_POKAZ (N_PPOK, NAME) VALUES (1, 'нет');
INSERT INTO SP_PROTIV_POKAZ (N_PPOK, NAME) VALUES (2, 'декомпенсированный цирроз печени');
INSERT INTO SP_PROTIV_POKAZ (N_PPOK, NAME) VALUES (3, 'беременность');
INSERT INTO SP_PROTIV_POKAZ (N_PPOK, NAME) VALUES (4, 'активное употребление наркотиков');

/* regimes: the clinic reports read 1 as outpatient, 2 as inpatient,
   3 as consultation */
INSERT INTO SP_REGIM (N_REG, NAME) VALUES (1, 'амбулаторный');
INSERT INTO SP_REGIM (N_REG, NAME) VALUES (2, 'стационарный');
INSERT INTO SP_REGIM (N_REG, NAME) VALUES (3, 'консультация');

INSERT INTO SP_ISHOD (COD_ISH, NAME, PRIZ) VALUES (1, 'выздоровление', '0');
INSERT INTO SP_ISHOD (COD_ISH, NAME, PRIZ) VALUES (2, 'улучшение', '0');
INSERT INTO SP_ISHOD (COD_ISH, NAME, PRIZ) VALUES (3, 'без перемен', '0');
INSERT INTO SP_ISHOD (COD_ISH, NAME, PRIZ) VALUES (4, 'ухудшение', '0');
INSERT INTO SP_ISHOD (COD_ISH, NAME, PRIZ) VALUES (5, 'смерть', '1');

INSERT INTO SP_RESULT (COD_RES, NAME, PRIZ) VALUES (1, 'лечение продолжено', '0');
INSERT INTO SP_RESULT (COD_RES, NAME, PRIZ) VALUES (2, 'лечение завершено', '0');
INSERT INTO SP_RESULT (COD_RES, NAME, PRIZ) VALUES (3, 'направлен в стационар', '0');
INSERT INTO SP_RESULT (COD_RES, NAME, PRIZ) VALUES (4, 'выбыл', '1');

INSERT INTO SP_SLED_YAV (N_SY, NAME) VALUES (1, 'диспансерное наблюдение');
INSERT INTO SP_SLED_YAV (N_SY, NAME) VALUES (2, 'контроль анализов');
INSERT INTO SP_SLED_YAV (N_SY, NAME) VALUES (3, 'получение препаратов');
INSERT INTO SP_SLED_YAV (N_SY, NAME) VALUES (4, 'консультация');

INSERT INTO SP_KRIT_PAC (N_KRITPAC, NAME) VALUES (1, 'впервые начинающий лечение');
INSERT INTO SP_KRIT_PAC (N_KRITPAC, NAME) VALUES (2, 'продолжающий лечение');
INSERT INTO SP_KRIT_PAC (N_KRITPAC, NAME) VALUES (3, 'смена схемы лечения');

INSERT INTO SP_DOCUM (COD_DOK, NAME, NOM) VALUES (1, 'паспорт РФ', 1);
INSERT INTO SP_DOCUM (COD_DOK, NAME, NOM) VALUES (2, 'свид. о рождении', 2);
INSERT INTO SP_DOCUM (COD_DOK, NAME, NOM) VALUES (3, 'вид на жительство', 3);

INSERT INTO SP_TIME_PRIEM (N_TP, TIME_PRIEM) VALUES (1, '08:00');
INSERT INTO SP_TIME_PRIEM (N_TP, TIME_PRIEM) VALUES (2, '08:30');
INSERT INTO SP_TIME_PRIEM (N_TP, TIME_PRIEM) VALUES (3, '09:00');
INSERT INTO SP_TIME_PRIEM (N_TP, TIME_PRIEM) VALUES (4, '09:30');
INSERT INTO SP_TIME_PRIEM (N_TP, TIME_PRIEM) VALUES (5, '10:00');
INSERT INTO SP_TIME_PRIEM (N_TP, TIME_PRIEM) VALUES (6, '10:30');
INSERT INTO SP_TIME_PRIEM (N_TP, TIME_PRIEM) VALUES (7, '11:00');
INSERT INTO SP_TIME_PRIEM (N_TP, TIME_PRIEM) VALUES (8, '11:30');
INSERT INTO SP_TIME_PRIEM (N_TP, TIME_PRIEM) VALUES (9, '12:00');
INSERT INTO SP_TIME_PRIEM (N_TP, TIME_PRIEM) VALUES (10, '12:30');

/* text templates */
INSERT INTO SHABL_OSMOTR (N_SH, NAME, TEXT, VIB) VALUES (1, 'Первичный осмотр',
  'Жалобы: нет. Общее состояние удовлетворительное. Кожные покровы и видимые слизистые обычной окраски. Периферические лимфоузлы не увеличены. Печень у края реберной дуги, селезенка не пальпируется. Стул и диурез в норме.', '0');
INSERT INTO SHABL_OSMOTR (N_SH, NAME, TEXT, VIB) VALUES (2, 'Повторный осмотр',
  'Состояние без динамики. Терапию переносит удовлетворительно, побочных реакций нет. Приверженность лечению сохранена.', '0');

INSERT INTO SHABL_KONS (N_SK, NAME, TEXT, VIB) VALUES (1, 'Назначение АРВТ',
  'Показано назначение антиретровирусной терапии по схеме первого ряда. Контроль иммунного статуса и вирусной нагрузки через 3 месяца.', '0');
INSERT INTO SHABL_KONS (N_SK, NAME, TEXT, VIB) VALUES (2, 'Лечение гепатита C',
  'Показана противовирусная терапия препаратами прямого действия, курс 12 недель. Контроль РНК HCV по окончании курса и через 12 недель.', '0');

/* requisites of the demo institution */
UPDATE RECV_ST SET
  NAME = 'ГБУЗ "Областная инфекционная больница"',
  NAME_FULL = 'Государственное бюджетное учреждение здравоохранения "Областная клиническая инфекционная больница"',
  ADRES = 'ул. Больничная, д. 1',
  GLAV_VR = 'Соколов И. А.',
  GLAV_VR_DATPAD = 'Соколову И. А.',
  GLAV_BUH = 'Морозова Т. В.',
  R_CH = '40102810000000000001',
  BANK = 'Отделение Банка России',
  BIK = '040000001',
  KOR_SCHET = '30101810000000000001',
  INN = '6300000001',
  KPP = '630001001',
  KOD_OGRN = '1026300000001'
WHERE COD = 1;

COMMIT;
