/*
  Demo database: the appointment book and the epidemiological registration.
  Tomorrow's day (counted from the day the demo is made) has patients booked
  with four doctors, so the view of all doctors shows a full picture; the
  day after has two more. Patients 3 and 8 are each other's contacts, and
  patient 6 names patient 1 back; patients 4 and 8 get registration
  entries of the hepatitis group.

  UTF-8 text, run as 10_reference.sql tells.
*/

/* appointments: slot, day, doctor, patient; one patient per slot of a doctor */
INSERT INTO PRIEM (N_TP, DAT_PR, COD_VR, NOM) VALUES (1, CURRENT_DATE + 1, 1, 3);
INSERT INTO PRIEM (N_TP, DAT_PR, COD_VR, NOM) VALUES (6, CURRENT_DATE + 1, 1, 7);
INSERT INTO PRIEM (N_TP, DAT_PR, COD_VR, NOM) VALUES (1, CURRENT_DATE + 1, 2, 4);
INSERT INTO PRIEM (N_TP, DAT_PR, COD_VR, NOM) VALUES (2, CURRENT_DATE + 1, 2, 8);
INSERT INTO PRIEM (N_TP, DAT_PR, COD_VR, NOM) VALUES (5, CURRENT_DATE + 1, 2, 10);
INSERT INTO PRIEM (N_TP, DAT_PR, COD_VR, NOM) VALUES (2, CURRENT_DATE + 1, 3, 6);
INSERT INTO PRIEM (N_TP, DAT_PR, COD_VR, NOM) VALUES (7, CURRENT_DATE + 1, 5, 9);
INSERT INTO PRIEM (N_TP, DAT_PR, COD_VR, NOM) VALUES (3, CURRENT_DATE + 2, 2, 1);
INSERT INTO PRIEM (N_TP, DAT_PR, COD_VR, NOM) VALUES (4, CURRENT_DATE + 2, 4, 5);

/* contacts, each found among the register's patients */
INSERT INTO KONTAKT (NOM, NOM_KONT, N_EPID) VALUES (3, 8, 2);
INSERT INTO KONTAKT (NOM, NOM_KONT, N_EPID) VALUES (8, 3, 2);
INSERT INTO KONTAKT (NOM, NOM_KONT, N_EPID) VALUES (6, 1, 1);

/* registration entries of the hepatitis group */
INSERT INTO EPID_UCHET (NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID)
  VALUES (4, 2, DATE '2018-05-16', 1, 2, 'B18.1', 'Самара', 5, 1, 5);
INSERT INTO EPID_UCHET (NOM, N_GREPID, DAT_REG_EPID, PRICH_POST_UCH, N_KU, MKB, MESTO_REG, N_ZAR, N_CVYV, N_EPID)
  VALUES (8, 2, DATE '2020-01-14', 4, 3, 'B18.2', 'Тольятти', 3, 5, 2);

COMMIT;
