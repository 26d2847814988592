-- Graphic packages of the demo plant: the plant's logo (32 x 32 dots) used
-- by both template layouts, the inspection seal (24 x 24 dots) used by the
-- export layout only, and an empty package. The files are graphic
-- downloads (~DG, hexadecimal rows) stored in the printer's RAM drive under
-- the names a layout recalls with ^XG.

INSERT INTO vorta_pcp.pacote_grf (id_pacote_grf, descricao) VALUES
 (1, 'Logotipo Vale Verde'),
 (2, 'Selo inspeção federal'),
 (3, 'Selos exportação (vazio)');

INSERT INTO vorta_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) VALUES
 (1, 1, 'LOGO.GRF', '~DGR:LOGO.GRF,128,4,FFFFFFFFFFFFFFFFC0000003C0000003C0000003C70000E3C70001C3C70001C3C3800383C3800383C1C00703C1C00703C0E00E03C0E00E03C0701C03C0701C03C0381C03C0383803C0383803C01C7003C01C7003C00EE003C00EE003C007C003C007C003C0038003C0038003C0000003C0000003C0000003FFFFFFFFFFFFFFFF'),
 (2, 2, 'SIF.GRF', '~DGR:SIF.GRF,72,3,00000001FF8003FFC00F81F01E00781C003838001C70000E70000E603C06607E06607E06607E06607E06603C0670000E70000E38001C1C00381E00780F81F003FFC001FF80000000');

-- The logo is linked to both template layouts, so a station whose order
-- uses both sees it once, and the seal after it is preselected too.
INSERT INTO vorta_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) VALUES
 (10, 1),
 (11, 1),
 (11, 2);
