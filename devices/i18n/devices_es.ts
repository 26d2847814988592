<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>Rotinas</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>El puerto de comunicación configurado &quot;%1&quot; no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.</source>
        <translation>Dispositivo desconocido.</translation>
    </message>
    <message>
        <source>Entre em contato com o suporte técnico!</source>
        <translation>¡Póngase en contacto con el soporte técnico!</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2</source>
        <translation>No fue posible abrir el puerto de comunicación &quot;%1:%2</translation>
    </message>
    <message>
        <source>Porta TCP inválida.</source>
        <translation>Puerto TCP inválido.</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Balanza no encontrada! ¡Verifique que la balanza esté encendida y conectada a la estación de trabajo!!</translation>
    </message>
</context>
<context>
    <name>vorta::PortaSerial</name>
    <message>
        <source>Dispositivo inexistente</source>
        <translation>Dispositivo inexistente</translation>
    </message>
    <message>
        <source>Dispositivo em uso</source>
        <translation>Dispositivo en uso</translation>
    </message>
</context>
</TS>
