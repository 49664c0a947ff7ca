#pragma once

// The small schema of the dataset layer's tests: a card-like table with
// every column type the register uses, a detail table, generators and a
// trigger whose body needs SET TERM.
inline const char* const kTestSchema = R"sql(
CREATE TABLE KARTA (
  NOM INTEGER NOT NULL PRIMARY KEY,
  FAM VARCHAR(40),
  IMJA VARCHAR(30),
  PRIZ CHAR(3),
  VOZR DATE,
  VREMJA TIME,
  DAT_VVOD TIMESTAMP,
  PL_TELA NUMERIC(9,3),
  SUMMA DECIMAL(18,2),
  KOEF DOUBLE PRECISION,
  KOL SMALLINT,
  BIG_KOL BIGINT,
  ACTIVE_FLAG BOOLEAN,
  PRIM BLOB SUB_TYPE 1,
  COD_TER INTEGER
);
CREATE GENERATOR GEN_NOM;

CREATE TABLE HIST_BOL (
  NOM_H INTEGER NOT NULL PRIMARY KEY,
  NOM INTEGER NOT NULL REFERENCES KARTA(NOM),
  DATE_POS DATE,
  NOTE VARCHAR(60) NOT NULL
);
CREATE GENERATOR GEN_HIST_BOL_ID;

CREATE TABLE SP_TER (
  COD_TER INTEGER NOT NULL PRIMARY KEY,
  NAME VARCHAR(60)
);

/* Fills the note of a visit that comes without one; the body holds ";". */
SET TERM ^ ;
CREATE TRIGGER HIST_BOL_BI FOR HIST_BOL BEFORE INSERT AS
BEGIN
  IF (NEW.NOTE = '-') THEN NEW.NOTE = 'auto: ' || NEW.NOM;
END^
SET TERM ; ^

INSERT INTO SP_TER VALUES (1, 'Город');
INSERT INTO SP_TER VALUES (2, 'Область');
COMMIT;
)sql";
