/*
  Demo database: drugs, their release forms and the accounting groups of
  drugs and diagnoses.

  UTF-8 text, run as 10_reference.sql tells.

  A prescription of a benefit category lists the release forms of every
  accounting group whose name begins with the first six letters of the
  category name, so the group names below begin like the categories.
*/

INSERT INTO SP_LEC_FV (N_LFV, NAME, PR_PROC, VID_VVODA) VALUES (1, 'табл.', '0', 'вн');
INSERT INTO SP_LEC_FV (N_LFV, NAME, PR_PROC, VID_VVODA) VALUES (2, 'капс.', '0', 'вн');
INSERT INTO SP_LEC_FV (N_LFV, NAME, PR_PROC, VID_VVODA) VALUES (3, 'р-р д/ин', '1', 'пк');
INSERT INTO SP_LEC_FV (N_LFV, NAME, PR_PROC, VID_VVODA) VALUES (4, 'р-р вн.', '1', 'вн');

INSERT INTO SP_LEC_FU (N_LFU, NAME, N_LFV) VALUES (1, 'упаковка', 1);
INSERT INTO SP_LEC_FU (N_LFU, NAME, N_LFV) VALUES (2, 'упаковка', 2);
INSERT INTO SP_LEC_FU (N_LFU, NAME, N_LFV) VALUES (3, 'шприц-ручка', 3);
INSERT INTO SP_LEC_FU (N_LFU, NAME, N_LFV) VALUES (4, 'флакон', 4);

INSERT INTO SP_LEC_1UP (N_L1UP, NAME, N_LFV) VALUES (1, 'мг', 1);
INSERT INTO SP_LEC_1UP (N_L1UP, NAME, N_LFV) VALUES (2, 'мг', 2);
INSERT INTO SP_LEC_1UP (N_L1UP, NAME, N_LFV) VALUES (3, 'мкг', 3);
INSERT INTO SP_LEC_1UP (N_L1UP, NAME, N_LFV) VALUES (4, 'мг/мл', 4);

INSERT INTO SP_LEC1 (N_LEC1, NAME) VALUES (1, 'Противовирусные препараты для лечения ВИЧ-инфекции');
INSERT INTO SP_LEC1 (N_LEC1, NAME) VALUES (2, 'Противовирусные препараты для лечения гепатитов');
INSERT INTO SP_LEC1 (N_LEC1, NAME) VALUES (3, 'Интерфероны');
INSERT INTO SP_LEC1 (N_LEC1, NAME) VALUES (4, 'Гепатопротекторы');

INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT, NAME_LAT, OPISAN, VIB) VALUES
  (1, 'Тенофовир', 'Тенофовир', 'Tenofovirum', 'Нуклеотидный ингибитор обратной транскриптазы.', '0');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT, NAME_LAT, OPISAN, VIB) VALUES
  (2, 'Ламивудин', 'Ламивудин', 'Lamivudinum', 'Нуклеозидный ингибитор обратной транскриптазы.', '0');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT, NAME_LAT, OPISAN, VIB) VALUES
  (3, 'Эфавиренз', 'Эфавиренз', 'Efavirenzum', 'Ненуклеозидный ингибитор обратной транскриптазы.', '0');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT, NAME_LAT, OPISAN, VIB) VALUES
  (4, 'Калетра', 'Лопинавир + ритонавир', 'Lopinavirum + Ritonavirum', 'Ингибитор протеазы ВИЧ.', '0');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT, NAME_LAT, OPISAN, VIB) VALUES
  (5, 'Бараклюд', 'Энтекавир', 'Entecavirum', 'Нуклеозидный аналог для лечения гепатита B.', '0');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT, NAME_LAT, OPISAN, VIB) VALUES
  (6, 'Софосбувир', 'Софосбувир', 'Sofosbuvirum', 'Ингибитор полимеразы NS5B вируса гепатита C.', '0');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT, NAME_LAT, OPISAN, VIB) VALUES
  (7, 'Даклинза', 'Даклатасвир', 'Daclatasvirum', 'Ингибитор комплекса NS5A вируса гепатита C.', '0');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT, NAME_LAT, OPISAN, VIB) VALUES
  (8, 'ПегИнтрон', 'Пэгинтерферон альфа-2b', 'Peginterferonum alfa-2b', 'Пегилированный интерферон.', '0');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT, NAME_LAT, OPISAN, VIB) VALUES
  (9, 'Рибавирин', 'Рибавирин', 'Ribavirinum', 'Противовирусное средство.', '0');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT, NAME_LAT, OPISAN, VIB) VALUES
  (10, 'Урсосан', 'Урсодезоксихолевая кислота', 'Acidum ursodeoxycholicum', 'Гепатопротектор.', '0');

INSERT INTO SP_LEC3 (N_LEC3, N_LEC2, N_LEC1) VALUES (1, 1, 1);
INSERT INTO SP_LEC3 (N_LEC3, N_LEC2, N_LEC1) VALUES (2, 1, 2);
INSERT INTO SP_LEC3 (N_LEC3, N_LEC2, N_LEC1) VALUES (3, 2, 1);
INSERT INTO SP_LEC3 (N_LEC3, N_LEC2, N_LEC1) VALUES (4, 3, 1);
INSERT INTO SP_LEC3 (N_LEC3, N_LEC2, N_LEC1) VALUES (5, 4, 1);
INSERT INTO SP_LEC3 (N_LEC3, N_LEC2, N_LEC1) VALUES (6, 5, 2);
INSERT INTO SP_LEC3 (N_LEC3, N_LEC2, N_LEC1) VALUES (7, 6, 2);
INSERT INTO SP_LEC3 (N_LEC3, N_LEC2, N_LEC1) VALUES (8, 7, 2);
INSERT INTO SP_LEC3 (N_LEC3, N_LEC2, N_LEC1) VALUES (9, 8, 3);
INSERT INTO SP_LEC3 (N_LEC3, N_LEC2, N_LEC1) VALUES (10, 9, 2);
INSERT INTO SP_LEC3 (N_LEC3, N_LEC2, N_LEC1) VALUES (11, 10, 4);

/* release forms: content, package, daily, monthly and quarterly need, price */
INSERT INTO SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, KOL_1_UP, SOD, SUT, MES, KVART, CENA, DLIT, SOD_TEXT, UID)
  VALUES (1, 1, 'Тенофовир табл. п/о 300 мг № 30', 1, 1, 1, 300, 30, 1, 30, 90, 1250.00, '30', '300 мг', 'TDF300');
INSERT INTO SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, KOL_1_UP, SOD, SUT, MES, KVART, CENA, DLIT, SOD_TEXT, UID)
  VALUES (2, 2, 'Ламивудин табл. п/о 150 мг № 60', 1, 1, 1, 150, 60, 2, 60, 180, 980.50, '30', '150 мг', '3TC150');
INSERT INTO SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, KOL_1_UP, SOD, SUT, MES, KVART, CENA, DLIT, SOD_TEXT, UID)
  VALUES (3, 3, 'Эфавиренз табл. п/о 600 мг № 30', 1, 1, 1, 600, 30, 1, 30, 90, 2100.00, '30', '600 мг', 'EFV600');
INSERT INTO SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, KOL_1_UP, SOD, SUT, MES, KVART, CENA, DLIT, SOD_TEXT, UID)
  VALUES (4, 4, 'Калетра табл. п/о 200 мг + 50 мг № 120', 1, 1, 1, 250, 120, 4, 120, 360, 9800.00, '30', '200/50 мг', 'LPVR200');
INSERT INTO SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, KOL_1_UP, SOD, SUT, MES, KVART, CENA, DLIT, SOD_TEXT, UID)
  VALUES (5, 4, 'Калетра р-р д/приема внутрь 80 мг + 20 мг/мл 60 мл', 4, 4, 4, 100, 1, 5, 1, 3, 5400.00, '30', '80/20 мг/мл', 'LPVR80');
INSERT INTO SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, KOL_1_UP, SOD, SUT, MES, KVART, CENA, DLIT, SOD_TEXT, UID)
  VALUES (6, 5, 'Бараклюд табл. п/о 0,5 мг № 30', 1, 1, 1, 0.5, 30, 1, 30, 90, 11300.00, '30', '0,5 мг', 'ETV05');
INSERT INTO SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, KOL_1_UP, SOD, SUT, MES, KVART, CENA, DLIT, SOD_TEXT, UID)
  VALUES (7, 6, 'Софосбувир табл. п/о 400 мг № 28', 1, 1, 1, 400, 28, 1, 28, 84, 25000.00, '28', '400 мг', 'SOF400');
INSERT INTO SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, KOL_1_UP, SOD, SUT, MES, KVART, CENA, DLIT, SOD_TEXT, UID)
  VALUES (8, 7, 'Даклинза табл. п/о 60 мг № 28', 1, 1, 1, 60, 28, 1, 28, 84, 18500.00, '28', '60 мг', 'DCV60');
INSERT INTO SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, SOD_PROC, KOL_1_UP, SOD, SUT, MES, KVART, CENA, DLIT, SOD_TEXT, UID)
  VALUES (9, 8, 'ПегИнтрон лиоф. д/р-ра д/п/к введ. 120 мкг', 3, 3, 3, NULL, 120, 1, 0.14, 4, 12, 7600.00, '7', '120 мкг', 'PEG120');
INSERT INTO SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, KOL_1_UP, SOD, SUT, MES, KVART, CENA, DLIT, SOD_TEXT, UID)
  VALUES (10, 9, 'Рибавирин капс. 200 мг № 60', 2, 2, 2, 200, 60, 5, 150, 450, 640.00, '12', '200 мг', 'RBV200');
INSERT INTO SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, KOL_1_UP, SOD, SUT, MES, KVART, CENA, DLIT, SOD_TEXT, UID)
  VALUES (11, 10, 'Урсосан капс. 250 мг № 100', 2, 2, 2, 250, 100, 3, 90, 270, 1720.00, '30', '250 мг', 'UDC250');

INSERT INTO SP_UCH_GR (N_UCHGR, NAME) VALUES (1, 'Федеральный перечень: ВИЧ-инфекция');
INSERT INTO SP_UCH_GR (N_UCHGR, NAME) VALUES (2, 'Федеральный перечень: гепатиты B и C');
INSERT INTO SP_UCH_GR (N_UCHGR, NAME) VALUES (3, 'Региональный перечень: гепатиты');
INSERT INTO SP_UCH_GR (N_UCHGR, NAME) VALUES (4, 'Региональный перечень: прочие');

INSERT INTO APT_UCH_GR (N_UCHGR, N_FVV) VALUES (1, 1);
INSERT INTO APT_UCH_GR (N_UCHGR, N_FVV) VALUES (1, 2);
INSERT INTO APT_UCH_GR (N_UCHGR, N_FVV) VALUES (1, 3);
INSERT INTO APT_UCH_GR (N_UCHGR, N_FVV) VALUES (1, 4);
INSERT INTO APT_UCH_GR (N_UCHGR, N_FVV) VALUES (1, 5);
INSERT INTO APT_UCH_GR (N_UCHGR, N_FVV) VALUES (2, 1);
INSERT INTO APT_UCH_GR (N_UCHGR, N_FVV) VALUES (2, 6);
INSERT INTO APT_UCH_GR (N_UCHGR, N_FVV) VALUES (3, 7);
INSERT INTO APT_UCH_GR (N_UCHGR, N_FVV) VALUES (3, 8);
INSERT INTO APT_UCH_GR (N_UCHGR, N_FVV) VALUES (3, 9);
INSERT INTO APT_UCH_GR (N_UCHGR, N_FVV) VALUES (3, 10);
INSERT INTO APT_UCH_GR (N_UCHGR, N_FVV) VALUES (4, 11);

/* diagnoses of the accounting groups */
INSERT INTO DIAG_UCH_GR (N_UCHGR, NOM7)
  SELECT 1, NOM7 FROM DIAG7 WHERE (KOD BETWEEN 'B20' AND 'B24') OR KOD = 'Z21';
INSERT INTO DIAG_UCH_GR (N_UCHGR, NOM7)
  SELECT 2, NOM7 FROM DIAG7 WHERE KOD IN ('B18.0', 'B18.1', 'B18.2');
INSERT INTO DIAG_UCH_GR (N_UCHGR, NOM7)
  SELECT 3, NOM7 FROM DIAG7 WHERE KOD BETWEEN 'B15' AND 'B19.9';

COMMIT;
