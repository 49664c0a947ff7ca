/*
  Demo database: half a year of benefit prescriptions and the current
  recommendations, so that every drug-accounting report shows rows for a
  period that ends today, and the waiting list.

  UTF-8 text, run as 10_reference.sql tells, after 50_patients.sql.

  Every month (the last six, counted back from today):
  - federal: patient 1 gets tenofovir, lamivudine and efavirenz, patient 2
    lopinavir/ritonavir and lamivudine (no doctor typed on the sheet: the
    card's doctor is shown), patient 10 the lopinavir/ritonavir solution;
  - regional: patient 3 sofosbuvir and daclatasvir (the first three months),
    patient 4 ursodeoxycholic acid (the oldest sheet holds the same line
    twice), patient 8 peginterferon and ribavirin.
  Recommendations valid around today for patients 1, 2, 3, 8 and 10; the
  diagnoses of patients 4 and 8 are on the waiting list.
*/

INSERT INTO SP_PROTIV_POKAZ (N_PPOK, NAME) VALUES (5, 'Лист ожидания');
UPDATE DIAG_PACIEN SET N_PPOK = 5 WHERE NOM_DP IN (5, 9);

SET TERM ^ ;

EXECUTE BLOCK
AS
  DECLARE m INTEGER = 1;
  DECLARE sheet INTEGER;
  DECLARE issued DATE;
BEGIN
  WHILE (m <= 6) DO
  BEGIN
    issued = CURRENT_DATE - 30 * m + 3;

    sheet = 100 + m;
    INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, SER_NAKL, NOM_NAKL, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT, N_UCHGR, N_KRITPAC)
      VALUES (:sheet, 1, '0', '63-01', '0001' || :m, :issued, 'Иванова Е. П.', 6, 1, 1, 2);
    INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1000 + 10 * :m, :sheet, 1, 1, 1);
    INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1001 + 10 * :m, :sheet, 2, 2, 1);
    INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1002 + 10 * :m, :sheet, 3, 3, 1);

    sheet = 110 + m;
    INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, SER_NAKL, NOM_NAKL, DAT_NAKL, KOD_LPU, N_KATLGOT, N_UCHGR, N_KRITPAC)
      VALUES (:sheet, 2, '0', '63-01', '0002' || :m, :issued, 2, 1, 1, 2);
    INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1100 + 10 * :m, :sheet, 4, 4, 1);
    INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1101 + 10 * :m, :sheet, 2, 2, 1);

    sheet = 120 + m;
    INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, SER_NAKL, NOM_NAKL, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT, N_UCHGR, N_KRITPAC)
      VALUES (:sheet, 10, '0', '63-01', '0010' || :m, :issued, 'Иванова Е. П.', 2, 1, 1, 2);
    INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1200 + 10 * :m, :sheet, 4, 5, 2);

    IF (m <= 3) THEN
    BEGIN
      sheet = 130 + m;
      INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, SER_NAKL, NOM_NAKL, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT, N_UCHGR, N_KRITPAC)
        VALUES (:sheet, 3, '0', '63-02', '0003' || :m, :issued, 'Петров С. Н.', 6, 2, 3, IIF(:m = 3, 1, 2));
      INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1300 + 10 * :m, :sheet, 6, 7, 1);
      INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1301 + 10 * :m, :sheet, 7, 8, 1);
    END

    sheet = 140 + m;
    INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, SER_NAKL, NOM_NAKL, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT, N_UCHGR, N_KRITPAC)
      VALUES (:sheet, 4, '0', '63-02', '0004' || :m, :issued, 'Волкова Н. С.', 2, 2, 4, 2);
    INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1400 + 10 * :m, :sheet, 10, 11, 1);
    IF (m = 6) THEN
      INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1401 + 10 * :m, :sheet, 10, 11, 1);

    sheet = 150 + m;
    INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, SER_NAKL, NOM_NAKL, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT, N_UCHGR, N_KRITPAC)
      VALUES (:sheet, 8, '0', '63-02', '0008' || :m, :issued, 'Волкова Н. С.', 4, 2, 3, 2);
    INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1500 + 10 * :m, :sheet, 8, 9, 4);
    INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (1501 + 10 * :m, :sheet, 9, 10, 2);

    m = m + 1;
  END
END^

SET TERM ; ^

/* recommendations: planned courses around today */
INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, NOM_NAKL, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT, N_UCHGR, N_KRITPAC, DAT_N, DAT_K)
  VALUES (201, 1, '1', '101', CURRENT_DATE - 10, 'Иванова Е. П.', 6, 1, 1, 2, CURRENT_DATE - 10, CURRENT_DATE + 80);
INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (2001, 201, 1, 1, 3);
INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (2002, 201, 2, 2, 3);
INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (2003, 201, 3, 3, 3);
INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, NOM_NAKL, DAT_NAKL, KOD_LPU, N_KATLGOT, N_UCHGR, N_KRITPAC, DAT_N, DAT_K)
  VALUES (202, 2, '1', '102', CURRENT_DATE - 40, 2, 1, 1, 3, CURRENT_DATE - 40, CURRENT_DATE + 50);
INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (2011, 202, 4, 4, 3);
INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (2012, 202, 2, 2, 3);
INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, NOM_NAKL, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT, N_UCHGR, N_KRITPAC, DAT_N, DAT_K)
  VALUES (203, 10, '1', '103', CURRENT_DATE - 200, 'Иванова Е. П.', 2, 1, 1, 2, CURRENT_DATE - 200, CURRENT_DATE + 165);
INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (2021, 203, 4, 5, 12);
INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, NOM_NAKL, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT, N_UCHGR, N_KRITPAC, DAT_N, DAT_K)
  VALUES (204, 3, '1', '104', CURRENT_DATE - 5, 'Петров С. Н.', 6, 2, 3, 3, CURRENT_DATE + 10, CURRENT_DATE + 94);
INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (2031, 204, 6, 7, 3);
INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (2032, 204, 7, 8, 3);
INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, NOM_NAKL, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT, N_UCHGR, N_KRITPAC, DAT_N, DAT_K)
  VALUES (205, 8, '1', '105', CURRENT_DATE - 15, 'Волкова Н. С.', 4, 2, 3, 1, CURRENT_DATE - 15, CURRENT_DATE + 75);
INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (2041, 205, 6, 7, 3);
INSERT INTO RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) VALUES (2042, 205, 7, 8, 3);

COMMIT;
