/* Demo database: registrations of the contingent "Гепатит B" in the last
   three months, so that the detection and infection reports of a recent
   period show code rows of men and women in several age bands on both
   count sheets and a full per-person sheet: patient 10 is a child, patient
   3 is registered twice under one code, patient 9 has no detection code and
   patient 6 no infection code. The course of "Хронический гепатит B"
   changes in that time: patient 2 moves to another stage, patient 4 has two
   records of different stages, and patient 8's code changes while the
   stage stays; so the monitoring of state of a recent period lists them.
   Patient 10's visit of this month has two case features.

   UTF-8 text, run as 10_reference.sql tells. */

/* registrations of contingent 2 ("Гепатит B") */
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID, HIM_PROFIL)
  VALUES (86001, 2, 2, CURRENT_DATE - 80, 1, 2, 'B18.1', 'Самара', 1, 1, 1, NULL);
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID, HIM_PROFIL)
  VALUES (86002, 3, 2, CURRENT_DATE - 70, 1, 2, 'B18.1', 'Самара', 3, 2, 2, NULL);
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID, HIM_PROFIL)
  VALUES (86003, 3, 2, CURRENT_DATE - 12, 4, 2, 'B18.1', 'Самара', 3, 2, 2, NULL);
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID, HIM_PROFIL)
  VALUES (86004, 4, 2, CURRENT_DATE - 60, 2, 2, 'B18.0', 'Чапаевск', 5, 1, 5, NULL);
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID, HIM_PROFIL)
  VALUES (86005, 5, 2, CURRENT_DATE - 50, 1, 2, 'B18.1', 'Самара', 1, 2, 1, 'водитель');
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID, HIM_PROFIL)
  VALUES (86006, 6, 2, CURRENT_DATE - 40, 1, 2, 'B18.1', 'Самара', NULL, 4, 6, NULL);
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID, HIM_PROFIL)
  VALUES (86007, 8, 2, CURRENT_DATE - 30, 3, 2, 'B18.1', 'Тольятти', 3, 1, 2, NULL);
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID, HIM_PROFIL)
  VALUES (86008, 9, 2, CURRENT_DATE - 25, 1, 2, 'B18.1', 'Самара', 6, NULL, 6, NULL);
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID, HIM_PROFIL)
  VALUES (86009, 10, 2, CURRENT_DATE - 20, 1, 2, 'B18.1', 'Самара', 4, 5, 3, NULL);

/* course of "Хронический гепатит B" (disease 2) */
INSERT INTO EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, DAT_SOST, N_SOS, PRIM, MKB)
  VALUES (86001, 2, 2, 1, CURRENT_DATE - 400, 1, 'на учете', 'B18.1');
INSERT INTO EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, DAT_SOST, N_SOS, PRIM, MKB)
  VALUES (86002, 2, 2, 2, CURRENT_DATE - 30, 2, 'нарастание фиброза', 'B18.1');
INSERT INTO EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, DAT_SOST, N_SOS, PRIM, MKB)
  VALUES (86003, 4, 2, 1, CURRENT_DATE - 70, 1, NULL, 'B18.0');
INSERT INTO EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, DAT_SOST, N_SOS, PRIM, MKB)
  VALUES (86004, 4, 2, 3, CURRENT_DATE - 15, 2, 'после консилиума', 'B18.0');
INSERT INTO EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, DAT_SOST, N_SOS, PRIM, MKB)
  VALUES (86005, 8, 2, 1, CURRENT_DATE - 800, 1, NULL, 'B18.0');
INSERT INTO EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, DAT_SOST, N_SOS, PRIM, MKB)
  VALUES (86006, 8, 2, 1, CURRENT_DATE - 35, 1, 'уточнен диагноз', 'B18.1');

/* patient 10's visit of this month and its case features */
INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, COD_VR, COD_ISH, COD_RES, N_REG, PR_END, MESTO_LECH, VPERVYE)
  VALUES (86001, 10, CURRENT_DATE - 18, 1, 2, 1, 1, '0', 'Инфекционное отделение № 1', '1');
INSERT INTO PRIZ_BOL (N_PRIZBOL, NOM, NOM_H, N_PRBOL) VALUES (86001, 10, 86001, 2);
INSERT INTO PRIZ_BOL (N_PRIZBOL, NOM, NOM_H, N_PRBOL) VALUES (86002, 10, 86001, 5);
