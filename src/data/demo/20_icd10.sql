/*
  Demo database: a subset of ICD-10 (the hepatitis and HIV codes the
  reports count, with their sub-codes, the contact and carrier codes and
  common co-morbidities), the clarifying signs of diagnoses with their
  possible results, and the standard signs of each code.

  UTF-8 text, run as 10_reference.sql tells.

  ICD-10 rows take their keys from the trigger; other scripts find a row by
  its code. The statistical forms read sign 7 as the HIV stage, sign 9 as
  the manifestations, sign 10 as AIDS; the hepatitis lists read sign 1 as
  the activity, signs 2, 4, 5 and 6 as a genotype and sign 3 as fibrosis.
*/

INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A15', 'Туберкулез органов дыхания, подтвержденный бактериологически и гистологически', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A15.0', 'Туберкулез легких, подтвержденный бактериоскопически с наличием или отсутствием роста культуры', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A16', 'Туберкулез органов дыхания, не подтвержденный бактериологически или гистологически', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A50', 'Врожденный сифилис', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A51', 'Ранний сифилис', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A53.9', 'Сифилис неуточненный', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A54', 'Гонококковая инфекция', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A54.9', 'Гонококковая инфекция неуточненная', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A55', 'Хламидийная лимфогранулема (венерическая)', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A56.8', 'Хламидийные инфекции, передаваемые половым путем, другой локализации', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A59', 'Трихомоноз', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A59.9', 'Трихомоноз неуточненный', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A60', 'Аногенитальная герпетическая вирусная инфекция [herpes simplex]', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A63', 'Другие болезни, передающиеся преимущественно половым путем, не классифицированные в других рубриках', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A63.0', 'Аногенитальные (венерические) бородавки', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A63.9', 'Болезнь, передающаяся половым путем, неуточненная', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('A64', 'Болезни, передаваемые половым путем, неуточненные', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B00', 'Инфекции, вызванные вирусом простого герпеса [herpes simplex]', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B02', 'Опоясывающий лишай [herpes zoster]', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B15', 'Острый гепатит A', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B15.0', 'Гепатит A с печеночной комой', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B15.9', 'Гепатит A без печеночной комы', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B16', 'Острый гепатит B', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B16.0', 'Острый гепатит B с дельта-агентом (коинфекция) и печеночной комой', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B16.1', 'Острый гепатит B с дельта-агентом (коинфекция) без печеночной комы', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B16.2', 'Острый гепатит B без дельта-агента с печеночной комой', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B16.9', 'Острый гепатит B без дельта-агента и без печеночной комы', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B17', 'Другие острые вирусные гепатиты', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B17.0', 'Острая дельта-(супер)инфекция вирусоносителя гепатита B', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B17.1', 'Острый гепатит C', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B17.2', 'Острый гепатит E', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B17.8', 'Другие уточненные острые вирусные гепатиты', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B17.9', 'Острый вирусный гепатит неуточненный', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B18', 'Хронический вирусный гепатит', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B18.0', 'Хронический вирусный гепатит B с дельта-агентом', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B18.1', 'Хронический вирусный гепатит B без дельта-агента', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B18.2', 'Хронический вирусный гепатит C', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B18.8', 'Другой хронический вирусный гепатит', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B18.9', 'Хронический вирусный гепатит неуточненный', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B19', 'Вирусный гепатит неуточненный', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B19.0', 'Неуточненный вирусный гепатит с печеночной комой', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B19.9', 'Неуточненный вирусный гепатит без печеночной комы', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B20', 'Болезнь, вызванная вирусом иммунодефицита человека [ВИЧ], проявляющаяся в виде инфекционных и паразитарных болезней', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B20.0', 'Болезнь, вызванная ВИЧ, с проявлениями микобактериальной инфекции', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B20.1', 'Болезнь, вызванная ВИЧ, с проявлениями других бактериальных инфекций', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B20.2', 'Болезнь, вызванная ВИЧ, с проявлениями цитомегаловирусного заболевания', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B20.3', 'Болезнь, вызванная ВИЧ, с проявлениями других вирусных инфекций', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B20.4', 'Болезнь, вызванная ВИЧ, с проявлениями кандидоза', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B20.5', 'Болезнь, вызванная ВИЧ, с проявлениями других микозов', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B20.6', 'Болезнь, вызванная ВИЧ, с проявлениями пневмонии, вызванной Pneumocystis jirovecii', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B20.7', 'Болезнь, вызванная ВИЧ, с проявлениями множественных инфекций', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B20.8', 'Болезнь, вызванная ВИЧ, с проявлениями других инфекционных и паразитарных болезней', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B20.9', 'Болезнь, вызванная ВИЧ, с проявлениями неуточненных инфекционных и паразитарных болезней', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B21', 'Болезнь, вызванная вирусом иммунодефицита человека [ВИЧ], проявляющаяся в виде злокачественных новообразований', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B21.0', 'Болезнь, вызванная ВИЧ, с проявлениями саркомы Капоши', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B21.1', 'Болезнь, вызванная ВИЧ, с проявлениями лимфомы Беркитта', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B21.2', 'Болезнь, вызванная ВИЧ, с проявлениями других неходжкинских лимфом', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B21.3', 'Болезнь, вызванная ВИЧ, с проявлениями других злокачественных новообразований лимфатической, кроветворной и родственных им тканей', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B21.7', 'Болезнь, вызванная ВИЧ, с проявлениями множественных злокачественных новообразований', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B21.8', 'Болезнь, вызванная ВИЧ, с проявлениями других злокачественных новообразований', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B21.9', 'Болезнь, вызванная ВИЧ, с проявлениями неуточненных злокачественных новообразований', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B22', 'Болезнь, вызванная вирусом иммунодефицита человека [ВИЧ], проявляющаяся в виде других уточненных болезней', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B22.0', 'Болезнь, вызванная ВИЧ, с проявлениями энцефалопатии', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B22.1', 'Болезнь, вызванная ВИЧ, с проявлениями лимфатического интерстициального пневмонита', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B22.2', 'Болезнь, вызванная ВИЧ, с проявлениями изнуряющего синдрома', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B22.7', 'Болезнь, вызванная ВИЧ, с проявлениями множественных болезней, классифицированных в других рубриках', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B23', 'Болезнь, вызванная вирусом иммунодефицита человека [ВИЧ], проявляющаяся в виде других состояний', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B23.0', 'Острый ВИЧ-инфекционный синдром', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B23.1', 'Болезнь, вызванная ВИЧ, с проявлениями (персистентной) генерализованной лимфаденопатии', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B23.2', 'Болезнь, вызванная ВИЧ, с проявлениями гематологических и иммунологических нарушений, не классифицированных в других рубриках', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B23.8', 'Болезнь, вызванная ВИЧ, с проявлениями других уточненных состояний', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B24', 'Болезнь, вызванная вирусом иммунодефицита человека [ВИЧ], неуточненная', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B37.0', 'Кандидозный стоматит', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B58', 'Токсоплазмоз', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B59', 'Пневмоцистоз', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('B94.2', 'Последствия вирусного гепатита', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('C46', 'Саркома Капоши', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('E11', 'Инсулиннезависимый сахарный диабет', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('F10.2', 'Психические и поведенческие расстройства, вызванные употреблением алкоголя. Синдром зависимости', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('F11.2', 'Психические и поведенческие расстройства, вызванные употреблением опиоидов. Синдром зависимости', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('I10', 'Эссенциальная (первичная) гипертензия', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('J18', 'Пневмония без уточнения возбудителя', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('K29.5', 'Хронический гастрит неуточненный', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('K70.3', 'Алкогольный цирроз печени', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('K73', 'Хронический гепатит, не классифицированный в других рубриках', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('K73.9', 'Хронический гепатит неуточненный', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('K74.6', 'Другой и неуточненный цирроз печени', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('K75.2', 'Неспецифический реактивный гепатит', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('K75.3', 'Гранулематозный гепатит, не классифицированный в других рубриках', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('K76.0', 'Жировая дегенерация печени, не классифицированная в других рубриках', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('K86.1', 'Другие хронические панкреатиты', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('O98.4', 'Вирусный гепатит, осложняющий беременность, деторождение или послеродовой период', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('O98.7', 'Болезнь, вызванная ВИЧ, осложняющая беременность, деторождение и послеродовой период', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('R75', 'Лабораторное обнаружение вируса иммунодефицита человека [ВИЧ]', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('Z20.5', 'Контакт с больным и возможность заражения вирусным гепатитом', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('Z20.6', 'Контакт с больным и возможность заражения вирусом иммунодефицита человека [ВИЧ]', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('Z21', 'Бессимптомный инфекционный статус, вызванный вирусом иммунодефицита человека [ВИЧ]', '0');
INSERT INTO DIAG7 (KOD, NAME, VIB) VALUES ('Z22.5', 'Носительство возбудителя вирусного гепатита', '0');

INSERT INTO SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) VALUES (1, 'Активность', 1);
INSERT INTO SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) VALUES (2, 'Генотип HCV', 2);
INSERT INTO SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) VALUES (3, 'Фиброз', 3);
INSERT INTO SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) VALUES (4, 'Генотип HBV', 4);
INSERT INTO SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) VALUES (5, 'Генотип HDV', 5);
INSERT INTO SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) VALUES (6, 'Генотип (прочие вирусы)', 6);
INSERT INTO SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) VALUES (7, 'Стадия', 7);
INSERT INTO SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) VALUES (8, 'Фаза', 8);
INSERT INTO SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) VALUES (9, 'Проявления', 9);
INSERT INTO SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) VALUES (10, 'СПИД', 10);

INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (1, 'минимальная', 'минимальная биохимическая активность');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (1, 'низкая', 'низкая биохимическая активность');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (1, 'умеренная', 'умеренная биохимическая активность');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (1, 'выраженная', 'выраженная биохимическая активность');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (2, '1a', 'генотип 1a');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (2, '1b', 'генотип 1b');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (2, '2', 'генотип 2');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (2, '3a', 'генотип 3a');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (3, 'F0', 'фиброза нет (METAVIR F0)');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (3, 'F1', 'слабый фиброз (METAVIR F1)');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (3, 'F2', 'умеренный фиброз (METAVIR F2)');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (3, 'F3', 'выраженный фиброз (METAVIR F3)');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (3, 'F4', 'цирроз (METAVIR F4)');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (4, 'A', 'генотип A');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (4, 'D', 'генотип D');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (5, '1', 'генотип 1');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (7, '1', 'стадия инкубации');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (7, '2А', 'стадия первичных проявлений, бессимптомная');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (7, '2Б', 'острая ВИЧ-инфекция без вторичных заболеваний');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (7, '2В', 'острая ВИЧ-инфекция с вторичными заболеваниями');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (7, '3', 'субклиническая стадия');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (7, '4А', 'стадия вторичных заболеваний 4А');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (7, '4Б', 'стадия вторичных заболеваний 4Б');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (7, '4В', 'стадия вторичных заболеваний 4В');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (7, '5', 'терминальная стадия');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (8, 'прогрессирование', 'фаза прогрессирования');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (8, 'ремиссия', 'фаза ремиссии');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (9, 'туберкулеза', 'туберкулез');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (9, 'орган. поражений', 'органные поражения');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (9, 'пораж. ЦНС', 'поражение центральной нервной системы');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (9, 'прост.герпеса', 'инфекция, вызванная вирусом простого герпеса');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (9, 'протозойн./паразитар. б-ней', 'протозойные и паразитарные болезни');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (9, 'криптоспоридоза', 'криптоспоридиоз');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (9, 'криптокок. внелёг./с мес.диареей', 'внелегочный криптококкоз или криптоспоридиоз с диареей более месяца');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (9, 'криптокок. менингита', 'криптококковый менингит');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (9, 'токоплазмоза мозга у пац. старше мес.', 'токсоплазмоз головного мозга у пациента старше одного месяца');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (9, 'с неуточнен. гемат./иммун. наруш.', 'неуточненные гематологические и иммунологические нарушения');
INSERT INTO SP_PRIZ_RESULT (N_PRDIAG, NAME, NAME_FULL) VALUES (10, 'СПИД', 'синдром приобретенного иммунодефицита');

/* standard signs: HIV codes get stage, phase, manifestations and AIDS;
   viral hepatitis codes get activity, genotypes and fibrosis */
INSERT INTO DIAG7_PRIZ (NOM7, N_PRDIAG, VIB)
  SELECT d.NOM7, s.N_PRDIAG, '0' FROM DIAG7 d, SP_PRIZ_DIAG s
  WHERE ((d.KOD BETWEEN 'B20' AND 'B24') OR d.KOD = 'Z21') AND s.N_PRDIAG IN (7, 8, 9, 10);
INSERT INTO DIAG7_PRIZ (NOM7, N_PRDIAG, VIB)
  SELECT d.NOM7, s.N_PRDIAG, '0' FROM DIAG7 d, SP_PRIZ_DIAG s
  WHERE d.KOD BETWEEN 'B16' AND 'B19.9' AND s.N_PRDIAG IN (1, 2, 3, 4, 5);

COMMIT;
