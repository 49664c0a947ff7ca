/*
  Demo database: ten patients with benefit categories, diagnoses and their
  signs, visits with their examinations, consilia, vaccinations,
  prescriptions, investigations and epidemiological records.

  UTF-8 text, run as 10_reference.sql tells.

  Patients 8 and 9 are full namesakes, so they show in the search for
  possible duplicates. Patient 5 died of HIV (cause of death with code 13).
*/

INSERT INTO KARTA (NOM, NOM_AK, FAM, IMJA, OTCH, POL, VOZR, KOD_SNILS, COD_FOMS, SER_POL, NOM_POL, COD_KAT, COD_DOK,
    SER_DOK, NOM_DOK, KEM_VID, MES_R, DOLG, PR_LIVE, COD_TER, COD_RAION, NAS_PUNKT, ADRES, P_INDEX, FONE,
    INVALID, PRIZ_UCH, KOD_LPU, DAT_POST_UCH, NEPERENOS, N_PRLECH, UID, COD_VR, DAT_SLED, N_SY, VR_EPID,
    COD_GOS, N_OBR, N_SS, N_SEM, ROST, VES, PL_TELA, DIAG_SOPUT)
  VALUES (1, 1001, 'Соколов', 'Андрей', 'Викторович', 'М', DATE '1978-03-14', '112-345-678 01', 1, NULL, '6350000011112222', 1, 1,
    '3605', '123456', 'ОУФМС России по Самарской обл., 12.04.2005', 'ООО "Стройсервис"', 'инженер', '0', 1, 1, 'Самара', 'ул. Гагарина, д. 12, кв. 45', '443079', '8-927-000-00-01',
    '5', '0', 1, DATE '2015-06-02', 'нет', 1, '1', 1, CURRENT_DATE + 30, 1, 3,
    1, 5, 1, 2, 178, 74.500, 1.920, 'Хронический гастрит');

INSERT INTO KARTA (NOM, NOM_AK, FAM, IMJA, OTCH, POL, VOZR, KOD_SNILS, COD_FOMS, NOM_POL, COD_KAT, COD_DOK,
    SER_DOK, NOM_DOK, KEM_VID, KAT_NERAB, PR_LIVE, COD_TER, COD_RAION, NAS_PUNKT, ADRES, P_INDEX, FONE,
    INVALID, PRIZ_UCH, KOD_LPU, DAT_POST_UCH, N_PRLECH, UID, COD_VR, DAT_SLED, N_SY, VR_EPID,
    COD_GOS, N_OBR, N_SS, N_SEM, DETI)
  VALUES (2, 1002, 'Морозова', 'Ирина', 'Сергеевна', 'Ж', DATE '1985-07-22', '123-456-789 02', 2, '6350000022223333', 2, 1,
    '3609', '654321', 'ОУФМС России по Самарской обл., 03.09.2010', 'временно неработающий', '0', 1, 2, 'Самара', 'ул. Садовая, д. 150, кв. 7', '443001', '8-927-000-00-02',
    '5', '0', 2, DATE '2012-11-20', 2, '2', 1, CURRENT_DATE + 14, 2, 3,
    1, 4, 2, 1, 'дочь, 2012 г. р.');

INSERT INTO KARTA (NOM, NOM_AK, FAM, IMJA, OTCH, POL, VOZR, KOD_SNILS, COD_FOMS, NOM_POL, COD_KAT, COD_DOK,
    SER_DOK, NOM_DOK, KEM_VID, MES_R, DOLG, PR_LIVE, COD_TER, COD_RAION, NAS_PUNKT, ADRES, P_INDEX, FONE,
    INVALID, PRIZ_UCH, KOD_LPU, DAT_POST_UCH, N_PRLECH, UID, COD_VR, N_SY,
    COD_GOS, N_OBR, N_SS, N_SEM)
  VALUES (3, 1003, 'Кузьмин', 'Дмитрий', 'Олегович', 'М', DATE '1990-11-05', '134-567-891 03', 1, '6350000033334444', 1, 1,
    '3611', '111222', 'ОУФМС России по Самарской обл., 20.12.2010', 'АО "Волжский завод"', 'слесарь', '0', 1, 3, 'Самара', 'пр. Кирова, д. 200, кв. 18', '443035', '8-927-000-00-03',
    '5', '0', 3, DATE '2019-03-11', 1, '3', 2, 2,
    1, 4, 1, 1);

INSERT INTO KARTA (NOM, NOM_AK, FAM, IMJA, OTCH, POL, VOZR, KOD_SNILS, COD_FOMS, NOM_POL, COD_KAT, COD_DOK,
    SER_DOK, NOM_DOK, KEM_VID, KAT_NERAB, PR_LIVE, COD_TER, COD_RAION, NAS_PUNKT, ADRES, P_INDEX, FONE,
    INVALID, INV_DATA, N_LGOT, PRIZ_UCH, KOD_LPU, DAT_POST_UCH, N_PRLECH, UID, COD_VR, N_SY,
    COD_GOS, N_OBR, N_SS, N_SEM)
  VALUES (4, 1004, 'Белова', 'Татьяна', 'Николаевна', 'Ж', DATE '1962-01-30', '145-678-912 04', 3, '6350000044445555', 2, 1,
    '3607', '333444', 'ОВД Советского р-на г. Самары, 15.02.2007', 'пенсионер', '0', 1, 3, 'Самара', 'ул. Советской Армии, д. 5, кв. 2', '443011', '8-927-000-00-04',
    '3', DATE '2018-05-16', 5, '0', 2, DATE '2009-04-01', 1, '4', 5, 1,
    1, 5, 3, 5);

INSERT INTO KARTA (NOM, NOM_AK, FAM, IMJA, OTCH, POL, VOZR, KOD_SNILS, COD_FOMS, NOM_POL, COD_KAT, COD_DOK,
    KAT_NERAB, PR_LIVE, COD_TER, COD_RAION, NAS_PUNKT, ADRES, INVALID, N_LGOT, PRIZ_UCH, KOD_LPU,
    DAT_POST_UCH, DAT_SNYAT_UCH, PRICH_SNYAT_UCH, DATA_SMERTI, PRICH_SMERTI, MESTO_SMER, DIAG_PATAN,
    N_PRLECH, UID, COD_VR, VR_EPID, COD_GOS, N_OBR, N_SS, N_SEM)
  VALUES (5, 1005, 'Николаев', 'Павел', 'Игоревич', 'М', DATE '1971-09-17', '156-789-123 05', 1, '6350000055556666', 2, 1,
    'временно неработающий', '0', 1, 4, 'Самара', 'ул. Победы, д. 80, кв. 61', '2', 4, '2', 1,
    DATE '2008-02-14', DATE '2023-02-10', 2, DATE '2023-02-10', 6, '2', 'ВИЧ-инфекция, стадия 4Б, фаза прогрессирования. Генерализованный туберкулез',
    3, '5', 4, 3, 1, 3, 2, 4);

INSERT INTO KARTA (NOM, NOM_AK, FAM, IMJA, OTCH, POL, VOZR, KOD_SNILS, COD_FOMS, NOM_POL, COD_KAT, COD_DOK,
    MES_R, DOLG, PR_LIVE, COD_TER, COD_RAION, NAS_PUNKT, ADRES, FONE, INVALID, PRIZ_UCH, KOD_LPU, DAT_POST_UCH,
    UID, COD_VR, VR_EPID, COD_GOS, N_OBR, N_SS, N_SEM)
  VALUES (6, 1006, 'Захарова', 'Светлана', 'Андреевна', 'Ж', DATE '1995-04-08', '167-891-234 06', 2, '6350000066667777', 1, 1,
    'ГБОУ СОШ № 15', 'учитель', '0', 1, 1, 'Самара', 'ул. Гагарина, д. 12, кв. 45', '8-927-000-00-06', '5', '0', 1, DATE '2021-08-23',
    '6', 1, 3, 1, 5, 1, 3);

INSERT INTO KARTA (NOM, NOM_AK, FAM, IMJA, OTCH, POL, VOZR, COD_FOMS, COD_KAT, COD_DOK,
    SER_DOK, NOM_DOK, KEM_VID, MES_R, DOLG, PR_LIVE, COD_TER, NAS_PUNKT, ADRES, FONE, INVALID, PRIZ_UCH, KOD_LPU, DAT_POST_UCH,
    UID, COD_VR, VR_EPID, COD_GOS, N_OBR, N_SS, N_SEM)
  VALUES (7, 1007, 'Ахмедов', 'Рустам', 'Шухратович', 'М', DATE '1988-12-12', NULL, 1, 3,
    'FA', '1234567', 'МВД Республики Узбекистан, 2016', 'ИП Каримов', 'строитель', '4', 1, 'Самара', 'ул. Заводская, д. 3, общежитие', '8-927-000-00-07', '6', '0', 6, DATE '2022-05-17',
    '7', 2, 3, 3, 3, 1, 1);

INSERT INTO KARTA (NOM, NOM_AK, FAM, IMJA, OTCH, POL, VOZR, KOD_SNILS, COD_FOMS, NOM_POL, COD_KAT, COD_DOK,
    SER_DOK, NOM_DOK, KAT_NERAB, PR_LIVE, COD_TER, COD_RAION, NAS_PUNKT, ADRES, P_INDEX, INVALID, N_LGOT, PRIZ_UCH, KOD_LPU,
    DAT_POST_UCH, N_PRLECH, UID, COD_VR, N_SY, COD_GOS, N_OBR, N_SS, N_SEM)
  VALUES (8, 1008, 'Ковалев', 'Игорь', 'Петрович', 'М', DATE '1969-06-03', '178-912-345 08', 3, '6350000088889999', 2, 1,
    '3603', '777888', 'пенсионер', '1', 1, 6, 'п. Стройкерамика', 'ул. Школьная, д. 4', '443528', '2', 4, '0', 4,
    DATE '2016-10-05', 2, '8', 5, 1, 1, 4, 3, 2);

INSERT INTO KARTA (NOM, NOM_AK, FAM, IMJA, OTCH, POL, VOZR, COD_FOMS, COD_KAT, COD_DOK,
    MES_R, DOLG, PR_LIVE, COD_TER, COD_RAION, NAS_PUNKT, ADRES, INVALID, PRIZ_UCH, KOD_LPU, UID, COD_GOS)
  VALUES (9, 1009, 'Ковалев', 'Игорь', 'Петрович', 'М', DATE '1974-02-21', 1, 1, 1,
    'ООО "Агрокомплекс"', 'водитель', '1', 1, 7, 'с. Красный Яр', 'ул. Полевая, д. 17', '5', '3', 5, '9', 1);

INSERT INTO KARTA (NOM, NOM_AK, FAM, IMJA, OTCH, POL, VOZR, KOD_SNILS, COD_FOMS, NOM_POL, COD_KAT, COD_DOK,
    KAT_NERAB, PR_LIVE, COD_TER, COD_RAION, NAS_PUNKT, ADRES, INVALID, N_LGOT, PRIZ_UCH, KOD_LPU, DAT_POST_UCH,
    N_PRLECH, UID, COD_VR, VR_EPID, COD_GOS, N_OBR, N_SS, N_SEM)
  VALUES (10, 1010, 'Егорова', 'Мария', 'Ивановна', 'Ж', DATE '2012-02-19', '189-123-456 10', 2, '6350000010101010', 3, 2,
    'школьник', '0', 1, 2, 'Самара', 'ул. Садовая, д. 150, кв. 7', '5', 6, '0', 2, DATE '2012-05-04',
    1, '10', 1, 3, 1, 2, 4, 1);

/* benefit categories: 1 federal, 2 regional */
INSERT INTO KAT_LGOT (NOM, N_KATLGOT, DAT_LGOT) VALUES (1, 1, DATE '2015-06-02');
INSERT INTO KAT_LGOT (NOM, N_KATLGOT, DAT_LGOT) VALUES (2, 1, DATE '2012-11-20');
INSERT INTO KAT_LGOT (NOM, N_KATLGOT, DAT_LGOT) VALUES (3, 2, DATE '2019-03-11');
INSERT INTO KAT_LGOT (NOM, N_KATLGOT, DAT_LGOT) VALUES (4, 2, DATE '2009-04-01');
INSERT INTO KAT_LGOT (NOM, N_KATLGOT, DAT_LGOT) VALUES (5, 1, DATE '2008-02-14');
INSERT INTO KAT_LGOT (NOM, N_KATLGOT, DAT_LGOT) VALUES (7, 3, DATE '2022-05-17');
INSERT INTO KAT_LGOT (NOM, N_KATLGOT, DAT_LGOT) VALUES (8, 2, DATE '2016-10-05');
INSERT INTO KAT_LGOT (NOM, N_KATLGOT, DAT_LGOT) VALUES (10, 1, DATE '2012-05-04');

/* diagnoses: PR_OSN 1 marks the main one */
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, DOPOLN, DAT_POST_UCH, N_EPID, N_PPOK)
  VALUES (1, 1, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'B20.3'), DATE '2015-05-20', '1', 'на фоне антиретровирусной терапии', DATE '2015-06-02', 2, 1);
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, DAT_POST_UCH, N_EPID, N_PPOK)
  VALUES (2, 1, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'B18.2'), DATE '2016-02-10', '0', DATE '2016-02-10', 2, 1);
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, DAT_POST_UCH, N_EPID, N_PPOK)
  VALUES (3, 2, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'Z21'), DATE '2012-11-01', '1', DATE '2012-11-20', 1, 1);
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, DAT_POST_UCH, N_EPID, N_PPOK)
  VALUES (4, 3, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'B18.2'), DATE '2019-02-25', '1', DATE '2019-03-11', 2, 1);
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, OSLOG, DAT_POST_UCH, N_EPID, N_PPOK)
  VALUES (5, 4, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'B18.1'), DATE '2009-03-15', '1', 'портальная гипертензия', DATE '2009-04-01', 5, 1);
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, DAT_POST_UCH, N_EPID)
  VALUES (6, 5, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'B20.0'), DATE '2008-01-30', '1', DATE '2008-02-14', 2);
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, DAT_POST_UCH, N_EPID)
  VALUES (7, 6, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'Z20.6'), DATE '2021-08-23', '1', DATE '2021-08-23', 1);
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, DAT_POST_UCH, N_EPID)
  VALUES (8, 7, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'B24'), DATE '2022-05-10', '1', DATE '2022-05-17', 1);
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, DOPOLN, DAT_POST_UCH, N_EPID, N_PPOK)
  VALUES (9, 8, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'B18.2'), DATE '2016-09-28', '1', 'с исходом в цирроз печени', DATE '2016-10-05', 2, 2);
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, DAT_POST_UCH)
  VALUES (10, 8, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'K74.6'), DATE '2020-01-14', '0', DATE '2020-01-14');
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, DAT_POST_UCH, N_EPID, N_PPOK)
  VALUES (11, 10, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'B23.1'), DATE '2012-04-20', '1', DATE '2012-05-04', 3, 1);

/* signs of the diagnoses: 7 stage, 8 phase, 9 manifestations, 10 AIDS,
   1 activity, 2 genotype, 3 fibrosis */
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (7, 1, 1, '4А');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (8, 1, 1, 'ремиссия');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (9, 1, 1, 'прост.герпеса');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (1, 2, 1, 'минимальная');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (2, 2, 1, '1b');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (3, 2, 1, 'F2');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (7, 3, 2, '3');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (1, 4, 3, 'умеренная');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (2, 4, 3, '3a');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (3, 4, 3, 'F1');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (1, 5, 4, 'низкая');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (4, 5, 4, 'D');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (3, 5, 4, 'F3');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (7, 6, 5, '4Б');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (8, 6, 5, 'прогрессирование');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (9, 6, 5, 'туберкулеза');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (10, 6, 5, 'СПИД');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (7, 8, 7, NULL);
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (1, 9, 8, 'выраженная');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (2, 9, 8, '1b');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (3, 9, 8, 'F4');
INSERT INTO PRIZ_DIAG (N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (7, 11, 10, '2А');

/* visits and what was recorded on them */
INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_VR, COD_ISH, COD_RES, N_REG, PR_END, MESTO_LECH, REKOM, VPERVYE, SHEMA_LECH, DIAGNOZ)
  VALUES (1, 1, DATE '2015-06-02', DATE '2015-06-02', 1, 3, 1, 1, '1', 'Инфекционное отделение № 1',
    'Иммунный статус и вирусная нагрузка через 3 месяца.', '0',
    'Тенофовир 300 мг + ламивудин 300 мг + эфавиренз 600 мг 1 раз в сутки', 'B20.3 Болезнь, вызванная ВИЧ, с проявлениями других вирусных инфекций');
INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, COD_VR, COD_RES, N_REG, PR_END, MESTO_LECH, VPERVYE, SHEMA_LECH)
  VALUES (2, 1, CURRENT_DATE - 20, 1, 1, 1, '0', 'Инфекционное отделение № 1', '1',
    'Тенофовир 300 мг + ламивудин 300 мг + эфавиренз 600 мг 1 раз в сутки');
INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_VR, COD_ISH, COD_RES, N_REG, PR_END, MESTO_LECH, VPERVYE, SHEMA_LECH)
  VALUES (3, 3, DATE '2019-03-11', DATE '2019-03-11', 2, 3, 1, 1, '1', 'Инфекционное отделение № 1', '0',
    'Софосбувир 400 мг + даклатасвир 60 мг 1 раз в сутки, 12 недель');
INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_VR, COD_ISH, COD_RES, N_REG, PR_END, MESTO_LECH, VPERVYE,
    BLIST_N, BLIST_NACH, BLIST_END, BLIST_DLIT)
  VALUES (4, 8, DATE '2020-01-14', DATE '2020-01-28', 5, 2, 2, 2, '1', 'Инфекционное отделение № 2', '1',
    '910000000001', DATE '2020-01-14', DATE '2020-01-28', 15);

INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_VR, COD_ISH, COD_RES, N_REG, PR_END, MESTO_LECH, REKOM, VPERVYE, DIAGNOZ)
  VALUES (5, 2, DATE '2012-11-20', DATE '2012-11-20', 1, 3, 1, 3, '1', 'Инфекционное отделение № 1',
    'Явка на прием через 3 месяца.', '0', 'Z21 Бессимптомный инфекционный статус, вызванный вирусом иммунодефицита человека');
INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, COD_VR, COD_RES, N_REG, PR_END, MESTO_LECH, REKOM, VPERVYE, SHEMA_LECH)
  VALUES (6, 2, CURRENT_DATE - 45, 1, 1, 1, '0', 'Инфекционное отделение № 1',
    'Иммунный статус и вирусная нагрузка через 3 месяца. Явка на прием через 3 месяца.', '1',
    'Лопинавир/ритонавир 400/100 мг 2 раза в сутки + ламивудин 150 мг 2 раза в сутки');
INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_VR, COD_ISH, COD_RES, N_REG, PR_END, MESTO_LECH, REKOM, VPERVYE, SHEMA_LECH)
  VALUES (7, 4, DATE '2023-10-02', DATE '2023-10-20', 5, 2, 2, 2, '1', 'Инфекционное отделение № 2',
    'Диета: стол № 5. Отказ от употребления алкоголя.', '1', 'Энтекавир 0,5 мг 1 раз в сутки');
INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_VR, COD_ISH, COD_RES, N_REG, PR_END, MESTO_LECH, REKOM, VPERVYE, SHEMA_LECH,
    BLIST_N, BLIST_NACH, BLIST_END, BLIST_DLIT)
  VALUES (8, 3, CURRENT_DATE - 60, CURRENT_DATE - 51, 2, 2, 1, 2, '1', 'Инфекционное отделение № 1',
    'Биохимический анализ крови через 1 месяц.', '1', 'Софосбувир 400 мг + даклатасвир 60 мг 1 раз в сутки, 12 недель',
    '910000000123', CURRENT_DATE - 60, CURRENT_DATE - 51, 10);
INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_VR, COD_ISH, COD_RES, N_REG, PR_END, MESTO_LECH, VPERVYE)
  VALUES (9, 7, DATE '2022-05-17', DATE '2022-05-17', 2, 3, 1, 3, '1', 'Инфекционное отделение № 1', '0');

INSERT INTO PRIZ_BOL (NOM, NOM_H, N_PRBOL) VALUES (1, 1, 1);
INSERT INTO PRIZ_BOL (NOM, NOM_H, N_PRBOL) VALUES (1, 2, 4);
INSERT INTO PRIZ_BOL (NOM, NOM_H, N_PRBOL) VALUES (3, 3, 2);
INSERT INTO PRIZ_BOL (NOM, NOM_H, N_PRBOL) VALUES (8, 4, 5);
INSERT INTO PRIZ_BOL (NOM, NOM_H, N_PRBOL) VALUES (8, 4, 2);
INSERT INTO PRIZ_BOL (NOM, NOM_H, N_PRBOL) VALUES (2, 5, 1);
INSERT INTO PRIZ_BOL (NOM, NOM_H, N_PRBOL) VALUES (2, 6, 1);
INSERT INTO PRIZ_BOL (NOM, NOM_H, N_PRBOL) VALUES (4, 7, 3);
INSERT INTO PRIZ_BOL (NOM, NOM_H, N_PRBOL) VALUES (3, 8, 2);
INSERT INTO PRIZ_BOL (NOM, NOM_H, N_PRBOL) VALUES (7, 9, 1);

/* examinations: a new one starts with the text of the latest */
INSERT INTO OSMOTR (NOM, DAT_OSM, TEXT) VALUES (1, DATE '2015-06-02',
  'Жалобы: нет. Общее состояние удовлетворительное. Кожные покровы и видимые слизистые обычной окраски. Периферические лимфоузлы не увеличены. Печень у края реберной дуги, селезенка не пальпируется. Стул и диурез в норме.');
INSERT INTO OSMOTR (NOM, DAT_OSM, TEXT) VALUES (1, CURRENT_DATE - 20,
  'Состояние без динамики. Терапию переносит удовлетворительно, побочных реакций нет. Приверженность лечению сохранена.');
INSERT INTO OSMOTR (NOM, DAT_OSM, TEXT) VALUES (2, CURRENT_DATE - 45,
  'Жалоб нет. Общее состояние удовлетворительное. Периферические лимфоузлы не увеличены. Назначена антиретровирусная терапия.');
INSERT INTO OSMOTR (NOM, DAT_OSM, TEXT) VALUES (3, DATE '2019-03-11',
  'Жалобы на слабость, быструю утомляемость. Кожные покровы обычной окраски. Печень выступает из-под края реберной дуги на 1 см, безболезненная.');
INSERT INTO OSMOTR (NOM, DAT_OSM, TEXT) VALUES (3, CURRENT_DATE - 60,
  'Слабость уменьшилась. Печень у края реберной дуги. Терапию переносит удовлетворительно.');
INSERT INTO OSMOTR (NOM, DAT_OSM, TEXT) VALUES (8, DATE '2020-01-14',
  'Жалобы на тяжесть в правом подреберье, кожный зуд. Иктеричность склер. Печень плотная, выступает на 3 см. Асцита нет.');
INSERT INTO OSMOTR (NOM, DAT_OSM, TEXT) VALUES (8, DATE '2020-01-28',
  'Тяжесть в правом подреберье меньше. Иктеричность склер уменьшилась. Выписывается под наблюдение гепатолога.');

/* consilia: the members as the members panel writes them */
INSERT INTO KONSILIUM (NOM, DATE_KONS, SOSTAV, PLAN_LECH) VALUES (1, DATE '2015-06-02',
  'заведующий отделением, к.м.н. Кузнецов А.М. ; врач-инфекционист высшей категории Иванова Е.П. ',
  'Показано назначение антиретровирусной терапии по схеме первого ряда. Контроль иммунного статуса и вирусной нагрузки через 3 месяца.');
INSERT INTO KONSILIUM (NOM, DATE_KONS, SOSTAV, PLAN_LECH) VALUES (3, DATE '2019-03-11',
  'заведующий отделением, к.м.н. Кузнецов А.М. ; врач-инфекционист первой категории Петров С.Н. ',
  'Показана противовирусная терапия препаратами прямого действия, курс 12 недель.');
INSERT INTO KONSILIUM (NOM, DATE_KONS, SOSTAV, PLAN_LECH) VALUES (8, DATE '2020-01-20',
  'врач-гастроэнтеролог Волкова Н.С. ; врач-инфекционист первой категории Петров С.Н. ',
  'Противовирусная терапия противопоказана до компенсации цирроза. Наблюдение гепатолога, эластометрия через 6 месяцев.');

INSERT INTO VACCINACIA (NOM, DATE_VAK, N_PROFIL, VACCINA, PRIMEC) VALUES (1, DATE '2016-03-01', 1, 'Регевак B', 'первая доза');
INSERT INTO VACCINACIA (NOM, DATE_VAK, N_PROFIL, VACCINA, PRIMEC) VALUES (1, DATE '2016-04-01', 1, 'Регевак B', 'вторая доза');
INSERT INTO VACCINACIA (NOM, DATE_VAK, N_PROFIL, VACCINA, PRIMEC) VALUES (1, DATE '2016-09-01', 1, 'Регевак B', 'третья доза');
INSERT INTO VACCINACIA (NOM, DATE_VAK, N_PROFIL, VACCINA, PRIMEC) VALUES (3, DATE '2019-04-15', 2, 'Хаврикс 1440', 'первая доза');
INSERT INTO VACCINACIA (NOM, DATE_VAK, N_PROFIL, VACCINA, PRIMEC) VALUES (3, DATE '2019-10-15', 2, 'Хаврикс 1440', 'вторая доза');
INSERT INTO VACCINACIA (NOM, DATE_VAK, N_PROFIL, VACCINA, PRIMEC) VALUES (4, DATE '2022-10-05', 3, 'Превенар 13', NULL);
INSERT INTO VACCINACIA (NOM, DATE_VAK, N_PROFIL, VACCINA, PRIMEC) VALUES (4, DATE '2023-10-10', 4, 'Совигрипп', 'сезон 2023-2024');
INSERT INTO VACCINACIA (NOM, DATE_VAK, N_PROFIL, VACCINA, PRIMEC) VALUES (6, DATE '2021-09-01', 5, 'АДС-М', 'ревакцинация');

INSERT INTO OBSLED (NOM, N_ISSL, N_ISSL2, DATE_OBSLED, OPISAN, RESUME, VRACH) VALUES (8, 2, 3, DATE '2020-01-20',
  'Медиана плотности печени 16,8 кПа, IQR/медиана 12 %.', 'Фиброз по шкале METAVIR: F4.', 'Волкова Н. С.');

/* laboratory results; the values are stored as typed */
INSERT INTO LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT)
  SELECT 1, 1, N_PRLAB, DATE '2015-06-02',
    CASE N_PRLAB WHEN 1 THEN '138' WHEN 2 THEN '4,6' WHEN 3 THEN '0,9' WHEN 4 THEN '210' WHEN 6 THEN '12'
                 WHEN 9 THEN '5,2' WHEN 12 THEN '58' WHEN 15 THEN '31' WHEN 16 THEN '7' END
  FROM LAB_ISSL_PRIZ WHERE N_LISSL = 1;
INSERT INTO LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) VALUES (1, 3, 29, DATE '2015-06-02', '310');
INSERT INTO LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) VALUES (1, 3, 30, DATE '2015-06-02', '18');
INSERT INTO LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) VALUES (1, 3, 29, DATE '2016-01-15', '520');
INSERT INTO LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) VALUES (1, 3, 30, DATE '2016-01-15', '26');
INSERT INTO LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) VALUES (1, 4, 33, DATE '2016-01-15', 'менее 40');
INSERT INTO LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) VALUES (3, 5, 36, DATE '2019-02-25', 'полож.');
INSERT INTO LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) VALUES (3, 5, 37, DATE '2019-02-25', '1,2*10^6');
INSERT INTO LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) VALUES (3, 2, 20, DATE '2019-02-25', '87');
INSERT INTO LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) VALUES (3, 2, 21, DATE '2019-02-25', '64');

/* prescriptions (PRIZ_REK 0) and recommendations (PRIZ_REK 1) */
INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, SER_NAKL, NOM_NAKL, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT, N_UCHGR, N_KRITPAC, DAT_N, DAT_K)
  VALUES (1, 1, '0', '63-01', '000123', CURRENT_DATE - 20, 'Иванова Е. П.', 6, 1, 1, 2, CURRENT_DATE - 20, CURRENT_DATE + 70);
INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, NOM_NAKL, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT, N_UCHGR, N_KRITPAC, DAT_N, DAT_K)
  VALUES (2, 3, '1', '15', DATE '2019-03-11', 'Петров С. Н.', 6, 2, 3, 1, DATE '2019-04-01', DATE '2019-06-24');
INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, SER_NAKL, NOM_NAKL, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT, N_UCHGR, N_KRITPAC, DAT_N, DAT_K)
  VALUES (3, 4, '0', '63-01', '000124', CURRENT_DATE - 10, 'Волкова Н. С.', 6, 2, 3, 2, CURRENT_DATE - 10, CURRENT_DATE + 20);

INSERT INTO RASHOD (N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1, 1, 1, 3);
INSERT INTO RASHOD (N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1, 2, 2, 3);
INSERT INTO RASHOD (N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1, 3, 3, 3);
INSERT INTO RASHOD (N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (2, 6, 7, 3);
INSERT INTO RASHOD (N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (2, 7, 8, 3);
INSERT INTO RASHOD (N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (3, 10, 11, 1);

/* epidemiological records */
INSERT INTO EPID_UCHET (NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID, HIM_PROFIL)
  VALUES (1, 1, DATE '2015-06-02', 1, 1, 'B20.3', 'Самара', 3, 1, 2, NULL);
INSERT INTO EPID_UCHET (NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID, HIM_PROFIL)
  VALUES (2, 1, DATE '2012-11-20', 1, 1, 'Z21', 'Самара', 1, 4, 1, 'в родах');
INSERT INTO EPID_UCHET (NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID)
  VALUES (5, 1, DATE '2008-02-14', 1, 1, 'B20.0', 'Самара', 3, 1, 2);
INSERT INTO EPID_UCHET (NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID)
  VALUES (6, 3, DATE '2021-08-23', 1, 4, 'Z20.6', 'Самара', 1, 5, 1);
INSERT INTO EPID_UCHET (NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID)
  VALUES (7, 1, DATE '2022-05-17', 2, 1, 'B24', 'Самара', 1, 2, 1);
INSERT INTO EPID_UCHET (NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID, HIM_PROFIL)
  VALUES (10, 4, DATE '2012-05-04', 1, 1, 'B23.1', 'Самара', 4, 1, 3, 'зидовудин 6 недель');
INSERT INTO EPID_UCHET (NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID)
  VALUES (3, 2, DATE '2019-03-11', 1, 3, 'B18.2', 'Самара', 3, 1, 2);

INSERT INTO EPID_VYV (NOM, N_CO, DAT_ZAB_KR, KOD_LPU_VYV, N_MV, RESULT, DAT_ANALIZ, LABORATORY, PRIM)
  VALUES (1, 6, DATE '2015-05-12', 1, 1, '1', DATE '2015-05-14', 'Лаборатория центра СПИД', NULL);
INSERT INTO EPID_VYV (NOM, N_CO, DAT_ZAB_KR, KOD_LPU_VYV, N_MV, RESULT, DAT_ANALIZ, LABORATORY, PRIM)
  VALUES (1, 6, DATE '2015-05-18', 6, 2, '1', DATE '2015-05-20', 'Лаборатория центра СПИД', 'подтвержден');
INSERT INTO EPID_VYV (NOM, N_CO, DAT_ZAB_KR, KOD_LPU_VYV, N_MV, RESULT, DAT_ANALIZ, LABORATORY)
  VALUES (2, 4, DATE '2012-10-25', 2, 1, '1', DATE '2012-10-27', 'Лаборатория центра СПИД');
INSERT INTO EPID_VYV (NOM, N_CO, DAT_ZAB_KR, KOD_LPU_VYV, N_MV, RESULT, DAT_ANALIZ, LABORATORY)
  VALUES (6, 8, DATE '2021-08-20', 1, 1, '0', DATE '2021-08-22', 'Лаборатория центра СПИД');

INSERT INTO EPID_RAZ_ZAB (NOM, N_ZAB, N_STA, DAT_SOST, N_SOS, PRIM, MKB) VALUES (1, 1, 6, DATE '2015-06-02', 1, NULL, 'B20.3');
INSERT INTO EPID_RAZ_ZAB (NOM, N_ZAB, N_STA, DAT_SOST, N_SOS, PRIM, MKB) VALUES (5, 1, 7, DATE '2022-11-01', 3, 'генерализация туберкулеза', 'B20.0');

INSERT INTO EPID_BEREM (NOM, DAT_VYV, DAT_BEREM, SROK_BEREM, ZAKON, DAT_ZAKON, N_MERBEREM)
  VALUES (2, DATE '2011-08-30', DATE '2011-06-07', 12, 'роды', DATE '2012-02-19', 1);

INSERT INTO KONTAKT (NOM, NOM_KONT, N_EPID) VALUES (1, 6, 1);
INSERT INTO KONTAKT (NOM, NOM_KONT, N_EPID) VALUES (2, 10, 3);

INSERT INTO ADRES_BOL (NOM, PRIZ, COD_GOS) VALUES (1, '1', 1);
INSERT INTO ADRES_BOL (NOM, PRIZ, COD_GOS, COD_TER, RAION, NAS_PUNKT, ADRES) VALUES (1, '2', 1, 1, 'Ленинский', 'Самара', 'ул. Гагарина, д. 12, кв. 45');
INSERT INTO ADRES_BOL (NOM, PRIZ, COD_GOS) VALUES (7, '1', 3);
INSERT INTO ADRES_BOL (NOM, PRIZ, COD_GOS, COD_TER, NAS_PUNKT, ADRES) VALUES (7, '2', 1, 1, 'Самара', 'ул. Заводская, д. 3, общежитие');

/* appointments */
INSERT INTO PRIEM (N_TP, DAT_PR, COD_VR, NOM) VALUES (3, CURRENT_DATE + 1, 1, 1);
INSERT INTO PRIEM (N_TP, DAT_PR, COD_VR, NOM) VALUES (4, CURRENT_DATE + 1, 1, 2);

COMMIT;
