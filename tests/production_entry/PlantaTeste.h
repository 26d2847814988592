#pragma once
// A small plant for the production-entry tests: one company, lines of every
// type, today's planning tables in each state and orders with weighings.
// Dates are the server's today (vorta.sysdate()).

#include "BancoTeste.h"

#include <QString>

namespace vorta::teste {

// Matches the literal 'TERM-TESTE' written into weighings 1–4 of the script, which does not use
// this constant, so the two must be changed together. Weighing 5 uses another terminal, so
// per-terminal totals differ from order totals. Order 101 weighs 10.5 + 20.25 = 30.75 here, all on
// this terminal. Order 102 weighs 31 + 29 = 60 on this terminal and 90 in all.
inline constexpr const char* kTerminalTeste = "TERM-TESTE";

// Inline so that more than one test source can include the header. Every call builds the same
// text; the only dates in it come from the server's clock when the script runs.
inline QString sqlPlantaTeste()
{
    return QStringLiteral(R"SQL(
INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Empresa Teste'), (2, 'Outra Empresa');
INSERT INTO vorta.usuario_empresa (usuario, codigo_empresa) VALUES ('OPERADOR', 1), ('SUPERVISOR', 1);
INSERT INTO vorta_pcp.parametros (id_parametros, codigo_empresa, controla_producao_terminal, utiliza_controle_paradas,
                                  tempo_ocioso_ctrl_paradas, producao_por_local)
VALUES (1, 1, 0, 0, NULL, 0), (2, 2, 0, 0, NULL, 0);
INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa,
                                      possui_etapas_producao, gera_materia_prima_produto, exibir_qntd_prog_ent_prod) VALUES
 (1, 1, 'A Desossa', 'D', 1, 0, 1, 1),
 (2, 1, 'B Triparia', 'T', 1, 0, 0, 0),
 (3, 1, 'C Industrializados', 'I', 1, 0, 0, 1),
 (4, 1, 'D Miudos', 'M', 1, 0, 0, 0),
 (5, 1, 'E Desossa com etapas', 'D', 1, 1, 0, 0),
 (6, 1, 'F Inativa', 'D', 0, 0, 0, 0),
 (7, 2, 'G Outra empresa', 'D', 1, 0, 0, 0);
INSERT INTO vorta_pcp.usuario_linha_producao (id_linha_producao, usuario)
SELECT id_linha_producao, 'OPERADOR' FROM vorta_pcp.linha_producao;
INSERT INTO vorta_pcp.processo (id_processo, descricao) VALUES (1, 'Desossa'), (2, 'Refile');
INSERT INTO vorta_pcp.linha_producao_processo (id_linha_producao_processo, id_linha_producao, id_processo, sequencia,
                                               pesagem_entrada, pesagem_saida)
VALUES (1, 5, 1, 1, 'A', 'M'), (2, 5, 2, 2, 'M', 'M');
INSERT INTO vorta_pcp.procedencia (id_procedencia, descricao) VALUES (1, 'Abate próprio');
INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES
 (1, '10', 'Produto dez'), (2, '9', 'Produto nove'), (3, 'X-1', 'Produto sem código numérico');
INSERT INTO vorta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, data_programacao, descricao, operacao,
                                  prioridade, situacao) VALUES
 (11, 1, 1, vorta.sysdate()::date,     'Iniciada ativa',   'N', 1, 'I'),
 (12, 1, 1, vorta.sysdate()::date,     'Programada',       'N', 2, 'P'),
 (13, 1, 1, vorta.sysdate()::date - 1, 'Ontem',            'N', 1, 'I'),
 (21, 1, 2, vorta.sysdate()::date,     'Triparia R',       'R', 1, 'I'),
 (22, 1, 2, vorta.sysdate()::date,     'Triparia C',       'C', 2, 'I'),
 (31, 1, 3, vorta.sysdate()::date,     'Programada',       'N', 1, 'P'),
 (32, 1, 3, vorta.sysdate()::date,     'Ativa',            'N', 2, 'I'),
 (33, 1, 3, vorta.sysdate()::date,     'Desativada',       'N', 3, 'I'),
 (34, 1, 3, vorta.sysdate()::date,     'Sem histórico',    'N', 4, 'I'),
 (41, 1, 4, vorta.sysdate()::date,     'Miudos R',         'R', 1, 'I'),
 (42, 1, 4, vorta.sysdate()::date,     'Miudos C',         'C', 2, 'I'),
 (43, 1, 4, vorta.sysdate()::date,     'Miudos D',         'D', 3, 'I'),
 (51, 1, 5, vorta.sysdate()::date,     'Etapas',           'N', 1, 'I');
INSERT INTO vorta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_hora_inicio, data_fim) VALUES
 (11, 'A', vorta.sysdate() - interval '2 hours', NULL),
 (21, 'A', vorta.sysdate() - interval '2 hours', NULL),
 (22, 'A', vorta.sysdate() - interval '2 hours', NULL),
 (32, 'A', vorta.sysdate() - interval '2 hours', NULL),
 (33, 'A', vorta.sysdate() - interval '3 hours', vorta.sysdate() - interval '2 hours'),
 (33, 'S', vorta.sysdate() - interval '2 hours', NULL),
 (41, 'A', vorta.sysdate() - interval '2 hours', NULL),
 (42, 'A', vorta.sysdate() - interval '2 hours', NULL),
 (43, 'A', vorta.sysdate() - interval '2 hours', NULL),
 (51, 'A', vorta.sysdate() - interval '2 hours', NULL);
INSERT INTO vorta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, data,
                                      sequencial_produto, quantidade, codigo_unidade_medida, situacao, id_processo) VALUES
 (101, 11, 1, 1, vorta.sysdate()::date, 1, 1000, 'KG', 'P', NULL),
 (102, 11, 1, 1, vorta.sysdate()::date, 2, 20,   'UN', 'P', NULL),
 (103, 12, 1, 1, vorta.sysdate()::date, 1, 500,  'KG', 'P', NULL),
 (104, 13, 1, 1, vorta.sysdate()::date - 1, 1, 500, 'KG', 'P', NULL),
 (201, 21, 1, 1, vorta.sysdate()::date, 1, 10, 'KG', 'P', NULL),
 (202, 22, 1, 1, vorta.sysdate()::date, 1, 10, 'KG', 'P', NULL),
 (301, 31, 1, 1, vorta.sysdate()::date, 1, 10, 'KG', 'P', NULL),
 (302, 32, 1, 1, vorta.sysdate()::date, 1, 10, 'KG', 'P', NULL),
 (303, 33, 1, 1, vorta.sysdate()::date, 1, 10, 'KG', 'P', NULL),
 (304, 34, 1, 1, vorta.sysdate()::date, 1, 10, 'KG', 'P', NULL),
 (401, 41, 1, 1, vorta.sysdate()::date, 1, 10, 'KG', 'P', NULL),
 (402, 42, 1, 1, vorta.sysdate()::date, 1, 10, 'KG', 'P', NULL),
 (403, 43, 1, 1, vorta.sysdate()::date, 1, 10, 'KG', 'P', NULL),
 (501, 51, 1, 1, vorta.sysdate()::date, 1, 10, 'KG', 'P', 1),
 (502, 51, 1, 1, vorta.sysdate()::date, 1, 10, 'KG', 'P', 2),
 (503, 51, 1, 1, vorta.sysdate()::date, 1, 10, 'KG', 'P', NULL);
INSERT INTO vorta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso, data_movimento, nome_terminal) VALUES
 (1, 101, 10.5,  vorta.sysdate() - interval '1 hour', 'TERM-TESTE'),
 (2, 101, 20.25, vorta.sysdate() - interval '50 minutes', 'TERM-TESTE'),
 (3, 102, 31,    vorta.sysdate() - interval '40 minutes', 'TERM-TESTE'),
 (4, 102, 29,    vorta.sysdate() - interval '30 minutes', 'TERM-TESTE'),
 (5, 102, 30,    vorta.sysdate() - interval '20 minutes', 'OUTRO-TERMINAL');
INSERT INTO vorta_pcp.categoria_parada (id_categoria_parada, descricao) VALUES (1, 'Manutenção'), (2, 'Qualidade');
INSERT INTO vorta_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao) VALUES
 (11, 1, 'Falha na balança'), (12, 1, 'Quebra da serra'), (21, 2, 'Inspeção');
)SQL");
}

} // namespace vorta::teste
