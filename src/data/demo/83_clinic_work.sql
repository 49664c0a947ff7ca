/*
  Demo database: the clinic's own work. Two more institutions, one whose
  name holds characters a file name may not (its mailing file is named
  with underscores in their place), and five patients:

  83001 Гаврилов: registered at "ЦРБ / филиал", three diagnoses (chronic
        hepatitis C with its genotype and activity, cirrhosis, HIV status),
        two benefit kinds; a first visit with a doctor last week and a
        repeated one without a doctor yesterday.
  83002 Лебедева: no diagnosis, a visit without a doctor three days ago.
  83003 Никитин: no diagnosis, no institution, no visits.
  83004 Федорова: two diagnoses, registered at "ЦРБ / филиал"; her latest
        visit ended eight months ago, so she did not come back.
  83005 Зайцев: one diagnosis, at "Медсанчасть № 5", two visits this month.

  So the visit journal, the newly admitted, the cross table (with a row
  "Без ЛПУ"), the several-diagnoses and no-diagnosis lists, the no-show
  list and the mailing files all show rows. Keys 83000 to 83999.

  UTF-8 text, run as 10_reference.sql tells.
*/

INSERT INTO SP_LPU (KOD_LPU, NAME, NOM) VALUES (83001, 'ГБУЗ "ЦРБ / филиал" г. Новокуйбышевск', 83001);
INSERT INTO SP_LPU (KOD_LPU, NAME, NOM) VALUES (83002, 'Медсанчасть № 5', 83002);

INSERT INTO KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, KOD_SNILS, COD_FOMS, SER_POL, NOM_POL, COD_KAT, SER_DOK, NOM_DOK,
    KEM_VID, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES, INVALID, INV_DATA, PRIZ_UCH, KOD_LPU, DAT_POST_UCH, N_PRLECH, N_SS,
    DIAG_SOPUT)
  VALUES (83001, 'Гаврилов', 'Павел', 'Андреевич', 'М', DATE '1976-09-02', '167-890-123 56', 1, '63', '6350000083001000', 2,
    '3611', '830011', 'ОУФМС России по Самарской обл., 15.10.2011', '1', 6, 'Новокуйбышевск', 'ул. Миронова, д. 7, кв. 3',
    '2', DATE '2019-04-10', '0', 83001, DATE '2018-01-15', 2, 2, 'Сахарный диабет 2 типа');
INSERT INTO KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, COD_FOMS, NOM_POL, COD_KAT, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES,
    PRIZ_UCH, KOD_LPU)
  VALUES (83002, 'Лебедева', 'Ольга', 'Игоревна', 'Ж', DATE '1993-02-17', 2, '6350000083002000', 1, '0', 3, 'Самара',
    'ул. Ново-Садовая, д. 44, кв. 12', '0', 3);
INSERT INTO KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, PR_LIVE, NAS_PUNKT, ADRES, PRIZ_UCH)
  VALUES (83003, 'Никитин', 'Сергей', 'Олегович', 'М', DATE '1988-12-05', '2', 'Самара', 'адрес не указан', '3');
INSERT INTO KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, KOD_SNILS, COD_FOMS, NOM_POL, COD_KAT, SER_DOK, NOM_DOK, KEM_VID,
    PR_LIVE, COD_RAION, NAS_PUNKT, ADRES, PRIZ_UCH, KOD_LPU, DAT_POST_UCH, N_PRLECH, N_SS)
  VALUES (83004, 'Федорова', 'Анна', 'Михайловна', 'Ж', DATE '1981-06-30', '178-901-234 67', 3, '6350000083004000', 1,
    '3605', '830044', 'ОУФМС России по Самарской обл., 02.07.2006', '1', 6, 'Новокуйбышевск', 'пр. Победы, д. 11, кв. 80',
    '0', 83001, DATE '2014-03-12', 1, 1);
INSERT INTO KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, COD_FOMS, NOM_POL, COD_KAT, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES,
    PRIZ_UCH, KOD_LPU)
  VALUES (83005, 'Зайцев', 'Денис', 'Валерьевич', 'М', DATE '1999-11-11', 1, '6350000083005000', 1, '0', 5, 'Самара',
    'ул. Ставропольская, д. 3, кв. 9', '0', 83002);

INSERT INTO KAT_LGOT (N_KL, NOM, N_KATLGOT, DAT_LGOT) VALUES (83001, 83001, 1, DATE '2019-04-10');
INSERT INTO KAT_LGOT (N_KL, NOM, N_KATLGOT, DAT_LGOT) VALUES (83002, 83001, 2, DATE '2020-01-20');
INSERT INTO KAT_LGOT (N_KL, NOM, N_KATLGOT, DAT_LGOT) VALUES (83003, 83004, 2, DATE '2014-03-12');

INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, DOPOLN, DAT_POST_UCH, N_EPID, N_PPOK)
  VALUES (83001, 83001, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'B18.2'), DATE '2017-11-03', '1', 'вирусная нагрузка высокая',
    DATE '2018-01-15', 2, 1);
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, OSLOG, N_PPOK)
  VALUES (83002, 83001, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'K74.6'), DATE '2021-05-18', '0', 'асцит', 2);
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, N_EPID)
  VALUES (83003, 83001, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'Z21'), DATE '2022-02-01', '0', 2);
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, DAT_POST_UCH, N_EPID, N_PPOK)
  VALUES (83004, 83004, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'B20.0'), DATE '2013-12-20', '1', DATE '2014-03-12', 1, 1);
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN)
  VALUES (83005, 83004, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'B18.1'), DATE '2016-08-09', '0');
INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN)
  VALUES (83006, 83005, (SELECT NOM7 FROM DIAG7 WHERE KOD = 'J18'), CURRENT_DATE - 20, '1');

INSERT INTO PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (83001, 2, 83001, 83001, '1b');
INSERT INTO PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (83002, 1, 83001, 83001, 'умеренная');
INSERT INTO PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (83003, 7, 83004, 83004, '3');

INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_VR, COD_ISH, COD_RES, N_REG, PR_END, VPERVYE, SHEMA_LECH)
  VALUES (83001, 83001, CURRENT_DATE - 7, CURRENT_DATE - 7, 1, 3, 1, 1, '0', '0', 'софосбувир + велпатасвир');
INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_ISH, COD_RES, N_REG, PR_END, VPERVYE)
  VALUES (83002, 83001, CURRENT_DATE - 1, CURRENT_DATE - 1, 2, 1, 1, '0', '1');
INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, N_REG, PR_END, VPERVYE)
  VALUES (83003, 83002, CURRENT_DATE - 3, CURRENT_DATE - 3, 3, '1', '0');
INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_VR, COD_ISH, COD_RES, N_REG, PR_END, VPERVYE)
  VALUES (83004, 83004, DATEADD(-9 MONTH TO CURRENT_DATE), DATEADD(-8 MONTH TO CURRENT_DATE), 2, 2, 2, 2, '1', '1');
INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_VR, N_REG, PR_END, VPERVYE)
  VALUES (83005, 83005, CURRENT_DATE - 20, CURRENT_DATE - 20, 4, 1, '0', '0');
INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_VR, N_REG, PR_END, VPERVYE)
  VALUES (83006, 83005, CURRENT_DATE - 6, CURRENT_DATE - 6, 4, 1, '0', '1');
