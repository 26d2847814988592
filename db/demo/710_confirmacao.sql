-- Recording weighings on the demo plant. The installation runs stock control
-- version 1 without yield control: the product is typed (or picked with F3),
-- no lot is asked and no label must be read first, so the simulated scale's
-- boxes record in the mode "Balança" and typed weights in "Manual".
-- Version 2 (the product from the order, a box confirmed only after its
-- label was read) is, as the administrator:
--   UPDATE vorta.config_vorta SET versao_controle_estoque = 2;
UPDATE vorta.config_vorta SET versao_controle_estoque = 1, utiliza_rendimento = 0;

-- The line "Desossa Traseiro" prints its production-entry label (the old
-- layout 1: "ORDEM" and the order, "Entrada em" and the day) after every
-- weighing, to the station's printer word PRN: the demo's virtual printer.
UPDATE vorta_pcp.linha_producao SET localiza_op_said_prod_codbarra = 1 WHERE id_linha_producao = 101;
