/* Demo database: epidemiological registrations of the last two months, so
   that the epidemiologist's reports of a recent period (the last three
   months, say) show rows for the contingents "ВИЧ-инфекция", "Гепатит C"
   and "Контактные". Patient 1 is registered twice under HIV in that time;
   patients 4 and 9 have no citizenship row and are counted with an empty
   one; patient 7 is a citizen of Uzbekistan, patient 8 of Kazakhstan.
   Pregnancies of patients 2 and 6 are detected in the period; patients 1
   and 7 have HIV course records whose stage changes, patient 9 one record
   only; patients 4, 7 and 9 get detection records.

   UTF-8 text, run as 10_reference.sql tells. */

/* citizenship (PRIZ 1) and residence (PRIZ 2) */
INSERT INTO ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS) VALUES (87001, 2, '1', 1);
INSERT INTO ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS, COD_TER, RAION, NAS_PUNKT, ADRES)
  VALUES (87002, 2, '2', 1, 1, 'Промышленный', 'Самара', 'ул. Садовая, д. 150, кв. 7');
INSERT INTO ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS) VALUES (87003, 3, '1', 1);
INSERT INTO ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS, COD_TER, RAION, NAS_PUNKT, ADRES)
  VALUES (87004, 3, '2', 1, 1, 'Кировский', 'Самара', 'пр. Кирова, д. 200, кв. 18');
INSERT INTO ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS) VALUES (87005, 6, '1', 1);
INSERT INTO ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS) VALUES (87006, 8, '1', 2);
INSERT INTO ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS, COD_TER, RAION, NAS_PUNKT, ADRES)
  VALUES (87007, 8, '2', 1, 1, 'Волжский', 'п. Стройкерамика', 'ул. Школьная, д. 4');

/* registrations: HIV (contingent 1), hepatitis C (3), contacts (4) */
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID)
  VALUES (87001, 1, 1, CURRENT_DATE - 60, 4, 1, 'B20.3', 'Самара', 3, 1, 2);
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID, HIM_PROFIL)
  VALUES (87002, 2, 1, CURRENT_DATE - 45, 4, 1, 'Z21', 'Самара', 1, 4, 1, 'во время беременности');
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID)
  VALUES (87003, 4, 1, CURRENT_DATE - 40, 1, 1, 'B20.0', 'Самара', 5, 1, 5);
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID)
  VALUES (87004, 7, 1, CURRENT_DATE - 30, 2, 1, 'B20.3', 'Самара', 1, 2, 1);
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID)
  VALUES (87005, 9, 1, CURRENT_DATE - 20, 1, 1, 'B23.0', 'Красный Яр', 1, 1, 1);
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID)
  VALUES (87006, 1, 1, CURRENT_DATE - 15, 4, 1, 'B20.3', 'Самара', 3, 1, 2);
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID)
  VALUES (87007, 3, 2, CURRENT_DATE - 25, 4, 3, 'B18.2', 'Самара', 3, 1, 2);
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID)
  VALUES (87008, 8, 2, CURRENT_DATE - 35, 1, 3, 'B18.2', 'Волжский р-н', 5, 1, 5);
INSERT INTO EPID_UCHET (N_EPUCH, NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID)
  VALUES (87009, 6, 3, CURRENT_DATE - 50, 4, 4, 'Z20.6', 'Самара', 1, 5, 1);

/* pregnancies detected in the period */
INSERT INTO EPID_BEREM (N_BEREM, NOM, DAT_VYV, DAT_BEREM, SROK_BEREM, N_MERBEREM)
  VALUES (87001, 2, CURRENT_DATE - 40, CURRENT_DATE - 110, 10, 1);
INSERT INTO EPID_BEREM (N_BEREM, NOM, DAT_VYV, DAT_BEREM, SROK_BEREM, N_MERBEREM)
  VALUES (87002, 6, CURRENT_DATE - 20, CURRENT_DATE - 76, 8, 1);

/* a contact of patient 7 */
INSERT INTO KONTAKT (N_KNT, NOM, NOM_KONT, N_EPID) VALUES (87001, 7, 9, 1);

/* detection records */
INSERT INTO EPID_VYV (N_VYV, NOM, N_CO, DAT_ZAB_KR, KOD_LPU_VYV, N_MV, RESULT, DAT_ANALIZ, LABORATORY)
  VALUES (87001, 7, 6, CURRENT_DATE - 35, 1, 1, '1', CURRENT_DATE - 33, 'Лаборатория центра СПИД');
INSERT INTO EPID_VYV (N_VYV, NOM, N_CO, DAT_ZAB_KR, KOD_LPU_VYV, N_MV, RESULT, DAT_ANALIZ, LABORATORY, PRIM)
  VALUES (87002, 7, 6, CURRENT_DATE - 32, 6, 2, '1', CURRENT_DATE - 31, 'Лаборатория центра СПИД', 'подтвержден');
INSERT INTO EPID_VYV (N_VYV, NOM, N_CO, DAT_ZAB_KR, KOD_LPU_VYV, N_MV, RESULT, DAT_ANALIZ, LABORATORY)
  VALUES (87003, 9, 7, CURRENT_DATE - 25, 5, 4, '1', CURRENT_DATE - 23, 'Лаборатория центра СПИД');
INSERT INTO EPID_VYV (N_VYV, NOM, N_CO, DAT_ZAB_KR, KOD_LPU_VYV, N_MV, RESULT, DAT_ANALIZ, LABORATORY)
  VALUES (87004, 4, 6, CURRENT_DATE - 44, 3, 1, '1', CURRENT_DATE - 42, 'Лаборатория центра СПИД');

/* HIV course records (disease 1): stages 4А to 4Б and 2А to 2Б, and one record alone */
INSERT INTO EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, DAT_SOST, N_SOS, MKB) VALUES (87001, 1, 1, 6, CURRENT_DATE - 55, 1, 'B20.3');
INSERT INTO EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, DAT_SOST, N_SOS, PRIM, MKB)
  VALUES (87002, 1, 1, 7, CURRENT_DATE - 10, 2, 'присоединение кандидоза', 'B20.3');
INSERT INTO EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, DAT_SOST, N_SOS, MKB) VALUES (87003, 7, 1, 2, CURRENT_DATE - 30, 1, 'B20.3');
INSERT INTO EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, DAT_SOST, N_SOS, MKB) VALUES (87004, 7, 1, 3, CURRENT_DATE - 5, 1, 'B20.3');
INSERT INTO EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, DAT_SOST, N_SOS, MKB) VALUES (87005, 9, 1, 5, CURRENT_DATE - 18, 1, 'B23.0');

COMMIT;
