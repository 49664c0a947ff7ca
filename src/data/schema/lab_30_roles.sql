/*
  Laboratory database: the register reads it under the role DOK (granted
  to the user of the laboratory import by the database owner).

  UTF-8 text, run as 10_generators.sql tells, on a database of its own.
*/

CREATE ROLE DOK;
COMMIT;

GRANT SELECT ON SP_LAB_ISSLED TO DOK;
GRANT SELECT ON SP_PRIZ_LAB_ISSL TO DOK;
GRANT SELECT ON ISSLED TO DOK;
GRANT SELECT ON LAB_ISSL_BOL TO DOK;

COMMIT;
