-- The closed order 10009 as the production-entry report shows it ("&Imprime"
-- on the closed order of line 1 on 14/01): two species and one weighing
-- whose species was never read, three carcass qualities, two products, two
-- hook tares under one product and quality, and weighings without quality
-- (counted in the totals, not listed).
UPDATE vorta_pec.pesagem_desossa
   SET id_especie_gado      = CASE WHEN numero = 40 THEN NULL WHEN numero % 4 = 0 THEN 2 ELSE 1 END,
       id_qualidade_carcaca = CASE WHEN numero IN (13, 26) THEN NULL ELSE 1 + numero % 3 END,
       tara_gancheira       = CASE WHEN numero % 5 = 0 THEN 2.150 ELSE 1.850 END,
       tara_carretilha      = 0.600,
       tara_balancim        = CASE WHEN numero % 7 = 0 THEN 0.250 END,
       sequencial_produto   = CASE WHEN numero % 6 = 0 THEN 10 ELSE 1 END
 WHERE id_ordem_producao = 10009;
