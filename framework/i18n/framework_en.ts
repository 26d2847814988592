<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>TF_Preview</name>
    <message>
        <location filename="../ImpressaoRelatorio.cpp" line="55"/>
        <source>Não foi possível imprimir o relatório em %1</source>
        <translation>Could not print the report on %1</translation>
    </message>
    <message>
        <location filename="../VisualizadorRelatorio.cpp" line="122"/>
        <source>Nenhuma página</source>
        <translation>No pages</translation>
    </message>
    <message>
        <location filename="../VisualizadorRelatorio.cpp" line="123"/>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>vorta::TCF_Login</name>
    <message>
        <location filename="../C_Login.cpp" line="81"/>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Type the user name and password</translation>
    </message>
    <message>
        <location filename="../C_Login.cpp" line="82"/>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../C_Login.cpp" line="83"/>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>vorta::TCF_MensagensPesagemDesossa</name>
    <message>
        <location filename="../C_MensagensPesagemDesossa.cpp" line="49"/>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../C_MensagensPesagemDesossa.cpp" line="50"/>
        <source>&amp;Continuar</source>
        <translation>&amp;Continue</translation>
    </message>
    <message>
        <location filename="../C_MensagensPesagemDesossa.cpp" line="51"/>
        <source>Liberação para Aceitar o Peso</source>
        <translation>Release to accept the weight</translation>
    </message>
    <message>
        <location filename="../C_MensagensPesagemDesossa.cpp" line="52"/>
        <source>Cancela&amp;r</source>
        <translation>Cance&amp;l</translation>
    </message>
    <message>
        <location filename="../C_MensagensPesagemDesossa.cpp" line="53"/>
        <source>Fecha a Janela</source>
        <translation>Closes the window</translation>
    </message>
</context>
<context>
    <name>vorta::TDBEdit</name>
    <message>
        <location filename="../DBControles.cpp" line="27"/>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; is not a valid number</translation>
    </message>
    <message>
        <location filename="../DBControles.cpp" line="34"/>
        <source>&apos;%1&apos; não é um número inteiro válido</source>
        <translation>&apos;%1&apos; is not a valid whole number</translation>
    </message>
    <message>
        <location filename="../DBControles.cpp" line="40"/>
        <location filename="../DBControles.cpp" line="48"/>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
</context>
<context>
    <name>vorta::TDBGrid</name>
    <message>
        <location filename="../DBControles.cpp" line="186"/>
        <source>Ordenar</source>
        <translation>Sort</translation>
    </message>
    <message>
        <location filename="../DBControles.cpp" line="187"/>
        <source>Grave ou cancele as alterações antes de ordenar.</source>
        <translation>Save or cancel the changes before sorting.</translation>
    </message>
</context>
<context>
    <name>vorta::TF_Consult_Form5</name>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="61"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="62"/>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="63"/>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="64"/>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show the details of the selected item</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="65"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="66"/>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the data of the query</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="67"/>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="68"/>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the chart of the query</translation>
    </message>
</context>
<context>
    <name>vorta::TF_DetailGrid5</name>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="247"/>
        <location filename="../C_DetailGrid5.cpp" line="397"/>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="247"/>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="397"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="492"/>
        <location filename="../C_DetailGrid5.cpp" line="498"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="493"/>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="494"/>
        <location filename="../C_DetailGrid5.cpp" line="499"/>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="495"/>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="496"/>
        <location filename="../C_DetailGrid5.cpp" line="500"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="497"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="501"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="502"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="503"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>vorta::TF_Global_Form5</name>
    <message>
        <location filename="../C_Global_Form5.cpp" line="47"/>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a title&gt;</translation>
    </message>
</context>
<context>
    <name>vorta::TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <location filename="../U_ImpressaoEtiquetasMensagem.cpp" line="101"/>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location filename="../U_ImpressaoEtiquetasMensagem.cpp" line="102"/>
        <location filename="../U_ImpressaoEtiquetasMensagem.cpp" line="104"/>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location filename="../U_ImpressaoEtiquetasMensagem.cpp" line="103"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>vorta::TF_LoginLiberacaoPesagemDesossa</name>
    <message>
        <location filename="../U_LoginLiberacaoPesagemDesossa.cpp" line="120"/>
        <source>Login para Liberação</source>
        <translation>Login for release</translation>
    </message>
</context>
<context>
    <name>vorta::TF_Mensagem</name>
    <message>
        <location filename="../U_Mensagem.cpp" line="145"/>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../U_Mensagem.cpp" line="146"/>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location filename="../U_Mensagem.cpp" line="147"/>
        <location filename="../U_Mensagem.cpp" line="149"/>
        <source>&amp;Ok &lt;F5&gt;</source>
        <translation>&amp;Ok &lt;F5&gt;</translation>
    </message>
    <message>
        <location filename="../U_Mensagem.cpp" line="148"/>
        <location filename="../U_Mensagem.cpp" line="150"/>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>vorta::TF_MensagemPadrao</name>
    <message>
        <location filename="../U_MensagemPadrao.cpp" line="84"/>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../U_MensagemPadrao.cpp" line="85"/>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location filename="../U_MensagemPadrao.cpp" line="86"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../U_MensagemPadrao.cpp" line="87"/>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>vorta::TF_PesquisaGlobal5</name>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="275"/>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="276"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="277"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="278"/>
        <location filename="../C_PesquisaGlobal5.cpp" line="283"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="279"/>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="280"/>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="281"/>
        <source>Mi&amp;núsculas</source>
        <translation>Lo&amp;wer case</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="282"/>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="284"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="285"/>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="286"/>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="287"/>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="287"/>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="287"/>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
</context>
<context>
    <name>vorta::TF_Preview</name>
    <message>
        <source>Relatório gravado em %1</source>
        <translation>Report saved to %1</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="228"/>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="229"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="230"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="231"/>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="232"/>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="233"/>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="234"/>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="235"/>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="236"/>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="237"/>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="238"/>
        <location filename="../U_Preview.cpp" line="247"/>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="241"/>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="241"/>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="241"/>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="245"/>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="246"/>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <location filename="../U_Preview.cpp" line="248"/>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>vorta::TF_Print_Form5</name>
    <message>
        <location filename="../C_Print_Form5.cpp" line="75"/>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="76"/>
        <source>&amp;Visualiza</source>
        <translation>Pre&amp;view</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="77"/>
        <source>Exibir o relatório em vídeo</source>
        <translation>Show the report on screen</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="78"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="79"/>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="80"/>
        <source>E&amp;xportar</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="81"/>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <location filename="../C_Print_Form5.cpp" line="82"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>vorta::TF_Single_Form5</name>
    <message>
        <location filename="../C_Form5.cpp" line="66"/>
        <location filename="../C_Form5.cpp" line="68"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../C_Form5.cpp" line="67"/>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>vorta::TF_VerificaSenha</name>
    <message>
        <location filename="../U_VerificaSenha.cpp" line="110"/>
        <source>Senha e usuário não combinam !</source>
        <translation>Password and user do not match !</translation>
    </message>
    <message>
        <location filename="../U_VerificaSenha.cpp" line="130"/>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <location filename="../U_VerificaSenha.cpp" line="131"/>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Type the user name and the password</translation>
    </message>
    <message>
        <location filename="../U_VerificaSenha.cpp" line="132"/>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../U_VerificaSenha.cpp" line="133"/>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>vorta::TFilter5</name>
    <message>
        <location filename="../C_Filter5.cpp" line="70"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../C_Filter5.cpp" line="71"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
</TS>
