/*
  Demo database: laboratory methods and indicators with their standard
  sets, and the sections, investigations and templates of additional
  investigations.

  UTF-8 text, run as 10_reference.sql tells.

  Method 1 is the general blood test, whose result sheet places each
  indicator by its key, so indicators 1 to 19 belong to it. The codes match
  those of the demo laboratory database.
*/

INSERT INTO SP_LAB_ISSLED (N_LISSL, NAME, COD) VALUES (1, 'Общий анализ крови', 'OAK');
INSERT INTO SP_LAB_ISSLED (N_LISSL, NAME, COD) VALUES (2, 'Биохимический анализ крови', 'BAK');
INSERT INTO SP_LAB_ISSLED (N_LISSL, NAME, COD) VALUES (3, 'Иммунный статус', 'IMM');
INSERT INTO SP_LAB_ISSLED (N_LISSL, NAME, COD) VALUES (4, 'Вирусная нагрузка ВИЧ', 'VNHIV');
INSERT INTO SP_LAB_ISSLED (N_LISSL, NAME, COD) VALUES (5, 'Маркеры вирусных гепатитов', 'MVG');

INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (1, 'Гемоглобин', 'г/л', '120-160', 'HGB');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (2, 'Эритроциты', '10^12/л', '3,9-5,0', 'RBC');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (3, 'Цветовой показатель', '', '0,85-1,05', 'CP');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (4, 'Тромбоциты', '10^9/л', '180-320', 'PLT');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (5, 'Ретикулоциты', 'промилле', '2-10', 'RET');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (6, 'СОЭ', 'мм/ч', '2-15', 'ESR');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (7, 'Гематокрит', '%', '36-48', 'HCT');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (8, 'Средний объем эритроцита', 'фл', '80-100', 'MCV');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (9, 'Лейкоциты', '10^9/л', '4,0-9,0', 'WBC');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (10, 'Палочкоядерные нейтрофилы', '%', '1-6', 'NEUB');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (11, 'Примечание', '', '', 'NOTE');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (12, 'Сегментоядерные нейтрофилы', '%', '47-72', 'NEUS');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (13, 'Эозинофилы', '%', '0,5-5', 'EOS');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (14, 'Базофилы', '%', '0-1', 'BAS');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (15, 'Лимфоциты', '%', '19-37', 'LYM');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (16, 'Моноциты', '%', '3-11', 'MON');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (17, 'Плазматические клетки', '%', '0', 'PLC');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (18, 'Время свертывания', 'мин', '5-10', 'CLOT');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (19, 'Длительность кровотечения', 'мин', '1-3', 'BLEED');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (20, 'АЛТ', 'Ед/л', 'до 40', 'ALT');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (21, 'АСТ', 'Ед/л', 'до 40', 'AST');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (22, 'Билирубин общий', 'мкмоль/л', '3,4-20,5', 'TBIL');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (23, 'Билирубин прямой', 'мкмоль/л', '0-5,1', 'DBIL');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (24, 'Гамма-ГТ', 'Ед/л', 'до 55', 'GGT');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (25, 'Щелочная фосфатаза', 'Ед/л', '40-150', 'ALP');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (26, 'Альбумин', 'г/л', '35-52', 'ALB');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (27, 'Креатинин', 'мкмоль/л', '62-115', 'CREA');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (28, 'Глюкоза', 'ммоль/л', '3,9-6,1', 'GLU');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (29, 'CD4-лимфоциты', 'кл/мкл', '500-1500', 'CD4');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (30, 'CD4-лимфоциты, доля', '%', '30-50', 'CD4P');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (31, 'CD8-лимфоциты', 'кл/мкл', '200-800', 'CD8');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (32, 'Соотношение CD4/CD8', '', '1,5-2,5', 'CD48');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (33, 'РНК ВИЧ', 'копий/мл', 'не обнаружено', 'HIVRNA');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (34, 'РНК ВИЧ, десятичный логарифм', 'lg', '', 'HIVLG');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (35, 'HBsAg', '', 'отриц.', 'HBSAG');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (36, 'Анти-HCV суммарные', '', 'отриц.', 'AHCV');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (37, 'РНК HCV (ПЦР)', 'МЕ/мл', 'не обнаружено', 'HCVRNA');
INSERT INTO SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, NORMA, COD) VALUES (38, 'ДНК HBV (ПЦР)', 'МЕ/мл', 'не обнаружено', 'HBVDNA');

/* standard indicators of each method in their order */
INSERT INTO LAB_ISSL_PRIZ (N_LISSL, N_PRLAB, NPP)
  SELECT 1, N_PRLAB, N_PRLAB FROM SP_PRIZ_LAB_ISSL WHERE N_PRLAB BETWEEN 1 AND 19;
INSERT INTO LAB_ISSL_PRIZ (N_LISSL, N_PRLAB, NPP)
  SELECT 2, N_PRLAB, N_PRLAB - 19 FROM SP_PRIZ_LAB_ISSL WHERE N_PRLAB BETWEEN 20 AND 28;
INSERT INTO LAB_ISSL_PRIZ (N_LISSL, N_PRLAB, NPP)
  SELECT 3, N_PRLAB, N_PRLAB - 28 FROM SP_PRIZ_LAB_ISSL WHERE N_PRLAB BETWEEN 29 AND 32;
INSERT INTO LAB_ISSL_PRIZ (N_LISSL, N_PRLAB, NPP)
  SELECT 4, N_PRLAB, N_PRLAB - 32 FROM SP_PRIZ_LAB_ISSL WHERE N_PRLAB BETWEEN 33 AND 34;
INSERT INTO LAB_ISSL_PRIZ (N_LISSL, N_PRLAB, NPP)
  SELECT 5, N_PRLAB, N_PRLAB - 34 FROM SP_PRIZ_LAB_ISSL WHERE N_PRLAB BETWEEN 35 AND 38;

/* additional investigations */
INSERT INTO SP_ISSLED (N_ISSL, NAME) VALUES (1, 'Ультразвуковое исследование');
INSERT INTO SP_ISSLED (N_ISSL, NAME) VALUES (2, 'Эластометрия печени');
INSERT INTO SP_ISSLED (N_ISSL, NAME) VALUES (3, 'Рентгенологическое исследование');
INSERT INTO SP_ISSLED (N_ISSL, NAME) VALUES (4, 'Эндоскопическое исследование');

INSERT INTO SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) VALUES (1, 1, 'УЗИ органов брюшной полости');
INSERT INTO SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) VALUES (2, 1, 'УЗИ щитовидной железы');
INSERT INTO SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) VALUES (3, 2, 'Фиброэластометрия печени');
INSERT INTO SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) VALUES (4, 3, 'Рентгенография органов грудной клетки');
INSERT INTO SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) VALUES (5, 3, 'Флюорография');
INSERT INTO SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) VALUES (6, 4, 'Фиброгастродуоденоскопия');

INSERT INTO SHABL_OBSLED (N_SO, N_ISSL, N_ISSL2, NAME, OPISAN, RESUME, VIB) VALUES (1, 1, 1, 'УЗИ брюшной полости: норма',
  'Печень не увеличена, контуры ровные, структура однородная. Желчный пузырь без конкрементов. Селезенка не увеличена.',
  'Эхографических признаков патологии не выявлено.', '0');
INSERT INTO SHABL_OBSLED (N_SO, N_ISSL, N_ISSL2, NAME, OPISAN, RESUME, VIB) VALUES (2, 1, 1, 'УЗИ брюшной полости: гепатомегалия',
  'Печень увеличена, эхогенность повышена, структура диффузно неоднородная. Воротная вена не расширена.',
  'Эхографические признаки диффузных изменений печени, гепатомегалия.', '0');
INSERT INTO SHABL_OBSLED (N_SO, N_ISSL, N_ISSL2, NAME, OPISAN, RESUME, VIB) VALUES (3, 2, 3, 'Эластометрия',
  'Медиана плотности печени ___ кПа, IQR/медиана ___ %.',
  'Фиброз по шкале METAVIR: F__.', '0');
INSERT INTO SHABL_OBSLED (N_SO, N_ISSL, N_ISSL2, NAME, OPISAN, RESUME, VIB) VALUES (4, 3, 5, 'Флюорография: норма',
  'Легочные поля прозрачны, корни структурны, синусы свободны.',
  'Без патологии.', '0');

COMMIT;
