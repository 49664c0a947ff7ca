/*
  Main database of the register: rows every database needs. The requisites
  dialog edits the one row of RECV_ST and never adds it, so a new database
  gets it here with empty texts.

  UTF-8 text, run as 10_generators.sql tells.
*/

INSERT INTO RECV_ST (COD) VALUES (1);

COMMIT;
