-- Demo plant: two companies of one group.
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES
 (1, 'Frigorífico Vale Verde Ltda'),
 (2, 'Frigorífico Vale Verde - Unidade Serra');
INSERT INTO vorta_ven.layout_exp (id_layout_exp, descricao) VALUES
 (1, 'Etiqueta caixa desossa'),
 (2, 'Etiqueta mercado externo');
